/*
 * Builds the single table of operating items from small helpers, each of which fixes a field's
 * register, control, conversion and fill together, and hands dialogs the items they name. The
 * table is made on the first lookup and kept in a function-local static. Every lookup copies the
 * matching ItemDef out of it. OperatingItemList looks up each first register in the order given,
 * so a dialog's queue order comes from its own list rather than from the table's order.
 */
#include "OperatingCatalogue.h"

#include "shared/controller/ControllerCodes.h"

#include <stdexcept>
#include <string>

namespace qvn {

namespace {

using Kind = SpinField::Kind;

// Gives the words 0 to count-1, so each entry of an index list sends its own position: Indices(3)
// gives 0, 1, 2.
QList<int> Indices(int count) {
    QList<int> words;
    for (int i = 0; i < count; ++i)
        words.append(i);
    return words;
}

// A value in tenths, shown with one decimal.
FieldDef Tenths(const Register& r, const char* name, double min, double max) {
    // Step 0.1 and NumberKind::Tenths turn a typed "54.3" into 543. The fill sets text rather than
    // a value, so a stored register outside min and max shows as stored, unlike Integer and Whole,
    // whose Fill::Value brings it into range.
    return {r.number, name, SpinDef{Kind::Decimal, min, max, 0.1, NumberKind::Tenths}, Fill::DeciText};
}

// A whole number that must be typed as one: "15.5" is refused.
FieldDef Integer(const Register& r, const char* name, double min, double max, Kind kind = Kind::Decimal) {
    // kind is the spin field's own kind: the AC limits pass Kind::Integer, and the rest keep
    // Kind::Decimal with NumberKind::Integer.
    return {r.number, name, SpinDef{kind, min, max, 1, NumberKind::Integer}, Fill::Value};
}

// A whole number of which typed decimals are cut: "30.7" sends 30.
FieldDef Whole(const Register& r, const char* name, double min, double max) {
    return {r.number, name, SpinDef{Kind::Decimal, min, max, 1, NumberKind::Whole}, Fill::Value};
}

// A temperature below zero as well: no range, sent as a 16-bit two's complement.
FieldDef SignedWhole(const Register& r, const char* name) {
    // min and max are both 0, which createField takes as no range, so it widens the field for
    // "-32768".
    return {r.number, name, SpinDef{Kind::Decimal, 0, 0, 1, NumberKind::Whole, WordSign::Signed},
            Fill::SignedText};
}

FieldDef List(const Register& r, const char* name, QStringList entries, QList<int> words, Fill fill) {
    return {r.number, name, ListDef{std::move(entries), std::move(words)}, fill};
}

// A list whose entry index is the register's value.
FieldDef IndexList(const Register& r, const char* name, QStringList entries) {
    // The words are counted before entries is moved into List, since the count comes from the
    // entries.
    QList<int> words = Indices(int(entries.size()));
    return List(r, name, std::move(entries), std::move(words), Fill::Entry);
}

// Returns a changed copy, so it can wrap any helper's result. unitName is given only where code
// looks the label up by name, as with Label_ChLimitA.
FieldDef WithUnit(FieldDef field, const QString& unit, const char* unitName = nullptr) {
    field.unit = unit;
    field.unitName = unitName;
    return field;
}

// Wraps one field. An item with several fields, such as the test start time, is written out as a
// brace initializer instead.
ItemDef Item(const char* box, const QString& caption, FieldDef field,
             Placement placement = Placement::Settings, bool inSelectAll = true) {
    return {box, caption, {std::move(field)}, placement, inSelectAll};
}

// Commands and the BQL functions act at once on the controller: "select all" leaves them alone.
constexpr bool OnlyByHand = false;

// Thirteen entries for an IndexList: "OFF" sends 0 and month m sends m, because the entry index is
// the word.
QStringList TestPeriods() {
    QStringList entries{QStringLiteral("OFF")};
    for (int month = 1; month <= 12; ++month)
        entries << QString::number(month);
    return entries;
}

// Each item's first register is its key for OperatingItem. If two items started at one register,
// the earlier would always be returned; the order here is not any dialog's order.
QList<ItemDef> MakeCatalogue() {
    using namespace reg;
    // The empty caption for graph items, whose boxes get no caption anyway.
    const QString None;
    // Worked fills: charge-mode word 3 selects "Manual FL", an unknown word selects "Auto", and 6
    // selects nothing. A charge-limit word outside 0..40 in steps of 5 selects "0.4 C". The log
    // period sends entry index + 1, so word 3 shows "10 Min". The manual test list and the BQL
    // clear have no entry after a fill, so a tick alone sends nothing from them.
    return {
        Item("ckbCH_Mode", QStringLiteral("충전모드 "),
             List(ChargeMode, "cbbCH_Mode", {"Auto", "Manual FL", "Manual EQ"}, {1, 3, 4}, Fill::ChargeMode)),
        // The voltage captions follow the operator level at every fill.
        Item("ckbFLV", QStringLiteral("부동(FL) 전압 (43.0 ~ 60.0V)"),
             Tenths(FloatVoltage, "mskFLV", 43.0, 60.0)),
        Item("ckbEQV", QStringLiteral("균등(EQ) 전압 (44.0 ~ 60.0V)"),
             Tenths(EqualizeVoltage, "mskEQV", 44.0, 60.0)),
        Item("ckbECC", QStringLiteral("EQ Charge Current (4 ~ 500A)"),
             Integer(EqChargeCurrent, "mskECC", 4, 500)),
        Item("ckbEEC", QStringLiteral("EQ End Current 2~ 100A)"), Integer(EqEndCurrent, "mskEEC", 2, 100)),
        Item("ckBET", QStringLiteral("EQ End Time (1 ~ 20Hour)"), Integer(EqEndTime, "mskBET", 1, 20)),
        Item("ckbEP", QStringLiteral("EQ Charge Period (10 ~ 90day)"), Integer(EqPeriod, "mskEP", 10, 90)),
        Item("ckbB_CAPA", QStringLiteral("축전지 용량 (Ah)"),
             IndexList(BattCapacity, "cbbB_CAPA", {"40AH", "65AH", "100AH", "150AH", "200AH"})),
        Item("ckbCHLimit", QStringLiteral("충전전류 제한 (0C ~ 0.4C) "),
             WithUnit(List(ChargeLimit, "cbbCHLimit",
                           {"0 C", "0.05C", "0.1 C", "0.15C", "0.2 C", "0.25C", "0.3 C", "0.35C", "0.4 C"},
                           {0, 5, 10, 15, 20, 25, 30, 35, 40}, Fill::EntryElseLast),
                      QStringLiteral("15A"), "Label_ChLimitA")),
        Item("ckTemp", None, List(TempCompUse, "cbbTemp", {"Unused", "Used"}, {0, 1}, Fill::EntryElseLast),
             Placement::Graph),
        Item("ckbTC_V", None, WithUnit(Tenths(TempCompVolt, "mskTC_V", 1.0, 100.0), QStringLiteral("mV ")),
             Placement::Graph),
        Item("ckbTC_Cell", None,
             WithUnit(Integer(TempCompCell, "mskTC_Cell", 1, 100), QStringLiteral("Cell")), Placement::Graph),
        Item("ckbTC_L2", None, SignedWhole(TempCompLow2, "mskTC_L2"), Placement::Graph),
        Item("ckbTC_H1", None, SignedWhole(TempCompHigh1, "mskTC_H1"), Placement::Graph),
        Item("ckSound", QStringLiteral("경보음 ON/OFF"), IndexList(AlarmSound, "cbbSound", {"OFF", "ON"}),
             Placement::Hidden),
        Item("ckbLog_P", QStringLiteral("데이터 이력 주기 (OFF,1,10,30Min,1Hour)"),
             List(DataLogPeriod, "cbbLog_P", {"OFF", "1 Min", "10 Min", "30 Min", "1 Hour"}, {1, 2, 3, 4, 5},
                  Fill::Entry)),
        Item("ckbBLVD", QStringLiteral("BLVD Off (40.0 ~ 46.0V)"),
             Tenths(BlvdOffVoltage, "mskBLVD", 40.0, 46.0), Placement::Hidden),
        Item("ckbBMT", QStringLiteral("Battery 수동방전 시험 "),
             List(BattTestManual, "cbbBMT", {"시험 시작", "시험 중지"}, {BattTestStartCode, BattTestStopCode},
                  Fill::None),
             Placement::Settings, OnlyByHand),
        Item("ckbBTV", QStringLiteral("Battery 방전시험 전압 (40.0 ~ 50.0V)"),
             Tenths(BattTestVoltage, "mskBTV", 40.0, 50.0)),
        Item("ckbBTT", QStringLiteral("Battery 방전시험 시간 (1 ~ 100분)"),
             Whole(BattTestTime, "mskBTT", 1, 100)),
        Item("ckbBTP", QStringLiteral("주기방전 설정 (OFF, 1~12월 )"),
             IndexList(BattTestPeriod, "cbbBTP", TestPeriods())),
        {"ckbBTest",
         QStringLiteral("주기방전 시작시간 "),
         {WithUnit(Integer(BattTestStartMonth, "mskTSM", 1, 12), QStringLiteral("월 ")),
          WithUnit({BattTestStartDay.number, "mskTSD", SpinDef{Kind::Decimal, 1, 31, 1, NumberKind::Integer},
                    Fill::DayOfMonth},
                   QStringLiteral("일 ")),
          WithUnit(Integer(BattTestStartHour, "mskTSH", 0, 23), QStringLiteral("시 "))}},
        Item("ckBQL_Action", QStringLiteral("BQL Alarm 발생 후 Battery 차단 기능"),
             IndexList(BqlAction, "cbbBQL_Action", {"미사용", "사용"}), Placement::Settings, OnlyByHand),
        Item("ckbACOV", QStringLiteral("AC Volt High (고전압) (220V ~ 300V)"),
             Integer(AcVoltHighLimit, "mskACOV", 220, 300, Kind::Integer)),
        Item("ckbACUV", QStringLiteral("AC Volt Low (저전압)  (80V ~ 180V)"),
             Integer(AcVoltLowLimit, "mskACUV", 80, 180, Kind::Integer)),
        Item("ckbDCOV", QStringLiteral("DC Volt High (고전압) (53.0V ~ 60.0V) "),
             Tenths(DcVoltHighLimit, "mskDCOV", 53.0, 60.0)),
        Item("ckbDCUV", QStringLiteral("DC Volt Low (저전압) (42.0V ~ 52.0V) "),
             Tenths(DcVoltLowLimit, "mskDCUV", 42.0, 52.0)),
        Item("ckbBLV", QStringLiteral("Battery Volt Low (과방전) (42.0V ~ 52.0V)"),
             Tenths(BattVoltLowLimit, "mskBLV", 42.0, 52.0)),
        Item("ckbBOT1", QStringLiteral("Battery 고온1 (30 ~ 90 C)"),
             Integer(BattHighTemp1Limit, "mskBOT1", 30, 90)),
        Item("ckbBOT2", QStringLiteral("Battery 고온2 (30 ~ 90 C)"),
             Integer(BattHighTemp2Limit, "mskBOT2", 30, 90)),
        Item("ckbROT", QStringLiteral("제어모드 고온 (30 ~ 90 C)"),
             Integer(RackHighTempLimit, "mskROT", 30, 90), Placement::Hidden),
        Item("ckbDCOVP", QStringLiteral("DC Over Protect (고전압 보호) (56.0V ~ 60.0V) "),
             Tenths(DcOverVoltProtectLimit, "mskDCOVP", 56.0, 60.0)),
        Item("ckbDCOC", QStringLiteral("DC Over Current (과전류) (70A ~ 105A) "),
             Whole(DcOverCurrentLimit, "mskDCOC", 70, 105)),
        Item("ckbDCUC", QStringLiteral("DC Low Current (저전류) (0A ~ 100A) "),
             Whole(DcLowCurrentLimit, "mskDCUC", 0, 100), Placement::Hidden),
        // Hidden and left out of "select all": no OK of the console ever writes it.
        Item("ckbB_Alarm", QStringLiteral("Battery String 편차경보 전압 (1 ~ 5 V)"),
             Tenths(BattStringDevLimit, "mskB_Alarm", 1.0, 5.0), Placement::Hidden, OnlyByHand),
        Item("ckBQL", QStringLiteral("BQL 경보 해제 "),
             List(BqlAlarmClear, "cbbBQL", {"해제 "}, {1}, Fill::Clear), Placement::Settings, OnlyByHand),
        Item("ckBqlHour", QStringLiteral("BQL 진단시간 (7시간 ~ 240시간)"),
             Whole(BqlCheckHour, "mskBqlHour", 7, 240), Placement::Settings, OnlyByHand),
    };
}

} // namespace

// Searches the table linearly by each item's first field register and returns a copy, so a
// dialog's changes to it never reach the table.
ItemDef OperatingItem(const Register& first) {
    // Built on the first call only; C++ runs this initialisation once, even with concurrent first
    // calls.
    static const QList<ItemDef> catalogue = MakeCatalogue();
    for (const ItemDef& item : catalogue)
        if (item.fields.first().reg == first.number)
            return item;
    throw std::out_of_range("no operating item starts at register " + std::to_string(first.number));
}

QList<ItemDef> OperatingItemList(std::initializer_list<Register> queueOrder) {
    QList<ItemDef> items;
    // An unknown register throws out of OperatingItem before anything is returned, so a dialog
    // gets all its items or none.
    for (const Register& first : queueOrder)
        items.append(OperatingItem(first));
    return items;
}

} // namespace qvn
