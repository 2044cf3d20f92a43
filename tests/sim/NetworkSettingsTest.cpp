// The simulated controller's network settings: the Ethernet settings record written whole with
// function 0x47 sub-operation 2 (stored, or refused on request) and the ACL registers written one
// at a time, each read back as written.
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/ControlInterpreter.h"
#include "tools/controller-sim/FaultPlan.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/IpSettingsWrite.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/WordAt.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

// The one IpSettingsWrite is shared by the responder and the interpreter, so "refuse-ip" on the
// control line governs the writes the responder answers.
class NetworkSettingsTest : public ::testing::Test {
protected:
    NetworkSettingsTest() {
        responder.setIpSettingsWrite(&ipWrite);
        interpreter.setIpSettingsWrite(&ipWrite);
    }

    // A request the responder leaves unanswered comes back as an empty array, which no expected
    // reply here equals.
    QByteArray answer(const QByteArray& request) { return responder.answer(request).value_or(QByteArray()); }
    QString run(const char* line) { return interpreter.execute(QString::fromLatin1(line)).text; }
    // Reads with function 0x47 sub-operation 1. The reply header is unit, function, two length
    // bytes and the sub-operation, and mid(5) drops those 5 bytes to leave the record.
    QByteArray readRecord() { return answer(Hex("01 47 00 01 01")).mid(5); }

    // A write of record: 01 47 00 2C 02 and the 43 bytes.
    static QByteArray writeOf(const QByteArray& record) {
        // The length counts the sub-operation byte as well, so a 42- or 44-byte record gets 0x2B
        // or 0x2D.
        return Hex("01 47") + qvn::IntToBytes(int(record.size()) + 1) + Hex("02") + record;
    }

    // Members initialize in declaration order, so plant and logs come before ipWrite, responder,
    // history and interpreter, which are built on them.
    PlantImage plant = MakeRunningPlant();
    HistoryLogs logs = GeneratedHistoryLogs();
    HistoryFunction history{logs};
    IpSettingsWrite ipWrite{plant};
    ModbusResponder responder{plant};
    FaultPlan faults;
    ControlInterpreter interpreter{faults, plant, history};
};

// Its size must equal RecordSize, and it must differ from the plant's starting record, as the
// first test checks.
const QByteArray NewRecord =
    Hex("02 5A C3 FE FF 10  C0 A8 32 5C  FF FF FF 00  C0 A8 32 01"
        "C0 A8 32 58 07  C0 A8 32 59 00  C0 A8 32 5A 00  C0 A8 32 5B 00  C0 A8 32 5C 06");

TEST_F(NetworkSettingsTest, WrittenRecordIsStoredAndReadBack) {
    ASSERT_EQ(NewRecord.size(), IpSettingsWrite::RecordSize);
    ASSERT_NE(readRecord(), NewRecord);
    // The reply carries length 2 for sub-operation 02 and a status byte, which is 01 when the
    // record is stored and 02 when it is refused.
    EXPECT_EQ(answer(writeOf(NewRecord)), Hex("01 47 00 02 02 01"));
    EXPECT_EQ(readRecord(), NewRecord);
    EXPECT_EQ(answer(Hex("01 47 00 01 01")).left(5), Hex("01 47 00 2C 01"));
}

TEST_F(NetworkSettingsTest, RefusedWritesLeaveTheStoredRecord) {
    const QByteArray before = readRecord();
    // "refuse-ip 2" refuses the next two writes. The third write is stored again.
    EXPECT_EQ(run("refuse-ip 2"), QStringLiteral("ok"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(answer(writeOf(NewRecord)), Hex("01 47 00 02 02 02"));
    EXPECT_EQ(readRecord(), before);
    EXPECT_EQ(answer(writeOf(NewRecord)), Hex("01 47 00 02 02 01"));

    // The count set last holds: after 1 and then 0, the next write is accepted.
    EXPECT_EQ(run("refuse-ip 1"), QStringLiteral("ok"));
    EXPECT_EQ(run("refuse-ip 0"), QStringLiteral("ok"));
    EXPECT_EQ(answer(writeOf(before)), Hex("01 47 00 02 02 01"));
    EXPECT_EQ(readRecord(), before);
    // A negative count is rejected on the control line.
    EXPECT_TRUE(run("refuse-ip -1").startsWith(QStringLiteral("error")));
}

// A record of another length is no record: exception 03, nothing stored.
TEST_F(NetworkSettingsTest, WriteOfAnotherLengthIsRefusedAsIllegalValue) {
    const QByteArray before = readRecord();
    // One byte short and one byte long both get the exception form: the function with its high bit
    // set (0xC7) and code 03.
    for (const QByteArray& record : {NewRecord.chopped(1), NewRecord + Hex("00")})
        EXPECT_EQ(answer(writeOf(record)), Hex("01 C7 03")) << record.size();
    EXPECT_EQ(readRecord(), before);
}

TEST_F(NetworkSettingsTest, AclRegisterWritesShowInTheNextBlockRead) {
    for (int reg = 0x1001; reg <= 0x1019; ++reg) {
        // Each register gets a value derived from its address, e.g. 0x1001 = 4097, 4097 × 7919 =
        // 32444143, and the low 16 bits give 3823 (0x0EEF).
        const int value = (reg * 7919) & 0xFFFF;
        const QByteArray write = qvn::WriteSinglePdu(reg, value);
        // A single-register write is answered by echoing the request.
        ASSERT_EQ(answer(write), write) << reg;
    }
    const QByteArray block = answer(qvn::ReadInputPdu(0x1001, 0x33));
    // The reply has unit, function and byte count, then 2 bytes per register: 3 + 51 × 2 = 105.
    ASSERT_EQ(block.size(), 3 + 0x33 * 2);
    for (int reg = 0x1001; reg <= 0x1019; ++reg)
        EXPECT_EQ(WordAt(block, 3 + (reg - 0x1001) * 2), (reg * 7919) & 0xFFFF) << reg;
}

} // namespace
} // namespace sim
