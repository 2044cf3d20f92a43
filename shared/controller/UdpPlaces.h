#pragma once

#include "shared/controller/RegisterMap.h"

#include <array>

// Where the UDP console finds and sends the controller's settings: the registers behind the 43
// setting words of its status reply, and the sixteen items of its operating-settings frame.
// The controller keeps one set of quantities for both links; these tables tie its register
// numbers to the UDP places, for the console's dialogs and the simulator alike.
namespace qvn {

inline constexpr int UdpSettingWordCount = 43;
// A setting word the UDP console does not read.
inline constexpr int NoRegister = -1;

// SettingWords S0 .. S42: the register each word carries.
inline constexpr std::array<int, UdpSettingWordCount> SettingWordRegisters{
    // S0 - S9
    reg::AcAlarmMask.number, reg::DcAlarmMask.number, reg::BattAlarmMask.number, reg::EnvAlarmMask.number,
    reg::RectAlarmMask.number, reg::ChargeMode.number, reg::FloatVoltage.number, reg::EqualizeVoltage.number,
    reg::BattCapacity.number, reg::ChargeLimit.number,
    // S10 - S13
    NoRegister, NoRegister, NoRegister, NoRegister,
    // S14 - S16
    reg::BattTestManual.number, reg::BattTestVoltage.number, reg::BattTestTime.number,
    // S17 - S30
    NoRegister, NoRegister, NoRegister, NoRegister, NoRegister, NoRegister, NoRegister, NoRegister,
    NoRegister, NoRegister, NoRegister, NoRegister, NoRegister, NoRegister,
    // S31 - S42
    reg::BqlCheckHour.number, reg::TempCompUse.number, reg::TempCompVolt.number, reg::TempCompCell.number,
    reg::TempCompVoltHigh.number, reg::TempCompVoltMid.number, reg::TempCompVoltLow.number,
    reg::TempCompLow1.number, reg::TempCompLow2.number, reg::TempCompHigh1.number, reg::TempCompHigh2.number,
    reg::BqlAction.number};

inline constexpr int OperateItemCount = 16;

// The operating-settings frame's items: item n is bit n of its change mask and value word n.
inline constexpr std::array<Register, OperateItemCount> OperateItemRegisters{
    reg::ChargeMode,    reg::FloatVoltage,   reg::EqualizeVoltage, reg::BattCapacity,
    reg::ChargeLimit,   reg::BattTestManual, reg::BattTestVoltage, reg::BattTestTime,
    reg::BqlAlarmClear, reg::BqlCheckHour,   reg::TempCompUse,     reg::TempCompVolt,
    reg::TempCompCell,  reg::TempCompLow2,   reg::TempCompHigh1,   reg::BqlAction,
};

} // namespace qvn
