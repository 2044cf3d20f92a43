#pragma once

#include "ControllerRecords.h"
#include "RegisterImages.h"

#include <QByteArray>
#include <QString>

#include <array>

// What the status page shows for one block-0 image, worked out without touching a widget so
// that every rule can be checked on plain values. The main window decodes each block-0 reply
// into this, stores the data-log texts and hands the rest to the page and the status bar.
namespace qvn {

inline constexpr int StatusContactCount = 5; // dry contacts the controller has
inline constexpr int StatusLogValueCount = 13;

// A label whose visibility also follows the registers.
struct ShownText {
    QString text;
    bool visible = false;
};

struct ContactView {
    QString name; // set also while the contact is unused and its label hidden
    bool labelVisible = false;
    bool alarmVisible = false;  // the red lamp
    bool normalVisible = false; // the green lamp, at the same place
};

struct StatusView {
    // The data log writes these, so they keep the byte texts the main window stores.
    QByteArray DateText; // "2025-06-16"
    QByteArray TimeText; // "09:05:07"
    std::array<QByteArray, StatusLogValueCount> LogValues;

    QString ClockPanelText; // status bar panel 0
    QString LinkPanelText;  // status bar panel 3

    QString Label_AC3R;
    QString Lable_DCV;
    QString Lable_DCA;
    QString Label_SetV;
    QString Label_ChMode;
    ShownText Label_DA;
    QString Lable_Batt;
    ShownText Label_BT;
    ShownText Label_BT2;
    QString Label_RT; // the label itself stays hidden
    std::array<ContactView, StatusContactCount> Contacts;
    ShownText Label_DchCnt;
    ShownText Label_AcCnt;
    ShownText Label_OpCnt;
    bool Lab_Alarm_TestVisible = false;
};

// regs: the block-0 image just stored; contacts: the dry-contact records of the connect
// sequence; operatorLevel: 0 user, 1 admin, 2 super; labelDaWasVisible: whether the page shows
// the DA label now (a charge-current limit keeps that visibility below the super level).
StatusView DecodeStatus(const InputRegisterImage& regs, const DryContactTable& contacts, int operatorLevel,
                        bool labelDaWasVisible);

} // namespace qvn
