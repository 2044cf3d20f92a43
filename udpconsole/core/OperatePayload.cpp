/*
 * Builds the operating-settings payload by turning each register into its item index and setting
 * that item's bit in the mask. Also places a status reply's setting words back at their register
 * numbers.
 */
#include "OperatePayload.h"

#include "UdpFrames.h"
#include "shared/controller/UdpPlaces.h"

namespace qvn::udp {

namespace {

// Searches the item table in order and returns -1 for a register that belongs to no item.
int ItemOf(int reg) {
    for (int item = 0; item < OperateItemCount; ++item)
        if (OperateItemRegisters[size_t(item)].number == reg)
            return item;
    return -1;
}

} // namespace

QByteArray OperateSetPayload(const QList<RegisterWrite>& pairs) {
    int mask = 0;
    std::array<int, OperateItemCount> words{};
    for (const RegisterWrite& pair : pairs) {
        const int item = ItemOf(pair.reg);
        if (item < 0)
            continue;
        // A register given twice sets the same bit, and its last word wins; for example, items 0
        // and 3 give mask 9.
        mask |= 1 << item;
        words[size_t(item)] = pair.word;
    }
    if (mask == 0)
        return {};
    QByteArray payload = IntToBytes(mask, 2);
    for (int word : words)
        payload += IntToBytes(word, 2);
    return payload;
}

InputRegisterImage RegistersFromSettingWords(const std::array<quint16, SettingWordCount>& words) {
    static_assert(SettingWordCount == UdpSettingWordCount);
    InputRegisterImage regs{};
    for (int k = 0; k < SettingWordCount; ++k) {
        const int reg = SettingWordRegisters[size_t(k)];
        if (reg != NoRegister)
            regs[size_t(reg)] = words[size_t(k)];
    }
    return regs;
}

} // namespace qvn::udp
