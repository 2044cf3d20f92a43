// The reset, factory reset, BQL counter, alarm test and calibration dialogs against a main window
// with fake links: the items offered, the writes each OK puts on the wire and in which order,
// the refusals that send nothing, and the link given back on every way of closing.
#include "OperatingDialogFixture.h"
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/dialogs/AD_Setting.h"
#include "console/forms/dialogs/Alarm_Test.h"
#include "console/forms/dialogs/Batt_Count.h"
#include "console/forms/dialogs/Control.h"
#include "console/forms/dialogs/FactoryInitial.h"
#include "console/forms/widgets/MaskField.h"
#include "console/forms/widgets/RadioGroup.h"
#include "tests/console/SettingBoxes.h"
#include "tests/support/Keyboard.h"

#include <QRadioButton>
#include <QTest>

#include <optional>

namespace qvn {
namespace {

using test::OperatingDialogFixture;

const QString Success = QStringLiteral(" Setting Sucess!!");

class CommandDialogsTest : public OperatingDialogFixture {
protected:
    CommandDialogsTest() : OperatingDialogFixture(ConnSerial) {}

    // The operator's click on an item of a radio group.
    static void pick(QWidget& dialog, const char* group, int item) {
        auto* radio = child<RadioGroup>(dialog, group);
        ASSERT_NE(radio->item(item), nullptr);
        radio->item(item)->click();
    }
    static QStringList items(QWidget& dialog, const char* group) {
        auto* radio = child<RadioGroup>(dialog, group);
        QStringList texts;
        for (int i = 0; i < radio->count(); ++i)
            texts << radio->item(i)->text();
        return texts;
    }
    static void typeMasked(QWidget& dialog, const char* field, const QString& text) {
        child<MaskField>(dialog, field)->setText(text);
    }
    static bool enabled(QWidget& dialog, const char* button) {
        return child<SpeedButton>(dialog, button)->isEnabled();
    }

    // Each dialog, how its opener leaves the link and how the operator starts a batch in it.
    struct DialogCase {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<void(QDialog&)> write; // starts a batch
        bool opensWithLink;                  // the opener holds the link on TCP too
        bool opensWithLinkOnSerial;
        const char* cancel;
    };
    QList<DialogCase> dialogCases() {
        return {
            {"reset", [this] { return std::make_unique<TfrmControl>(*form); },
             [](QDialog& d) {
                 pick(d, "rgInitial", 0);
                 ok(d);
             },
             false, true, "BitBtnCancel"},
            {"factory reset", [this] { return std::make_unique<TFactory_Initial>(*form); },
             [](QDialog& d) {
                 pick(d, "rgFactoryInitial", 0);
                 click(d, "BitBtnI_OK");
             },
             true, true, "BitBtnI_Cancel"},
            {"AC counter", [this] { return std::make_unique<TfrmAC_Count>(*form); },
             [](QDialog& d) {
                 tick(d, "ckbAC_Cnt");
                 click(d, "BitBtnI_OK");
             },
             true, true, "BitBtnI_Cancel"},
            {"battery counter", [this] { return std::make_unique<TfrmBatt_Count>(*form); },
             [](QDialog& d) {
                 tick(d, "ckbBatt_Cnt");
                 click(d, "BitBtnI_OK");
             },
             true, true, "BitBtnI_Cancel"},
            {"alarm test", [this] { return std::make_unique<TfrmAlarmTest>(*form); },
             [](QDialog& d) { ok(d); }, false, false, "BitBtnCancel"},
            {"calibration", [this] { return std::make_unique<TfrmSetting>(*form); },
             [](QDialog& d) {
                 tick(d, "cbACVR");
                 typeMasked(d, "MskACVR", QStringLiteral("220.5"));
                 ok(d);
             },
             false, true, "BitBtnCancel"},
        };
    }
};

TEST_F(CommandDialogsTest, ControllerResetNeedsItsItemChosenForEveryWrite) {
    TfrmControl dialog(*form);
    dialog.show();
    EXPECT_EQ(items(dialog, "rgInitial"), QStringList{"정말 실행하시겠습니까?"});
    EXPECT_FALSE(enabled(dialog, "BitBtnOK"));
    pick(dialog, "rgInitial", 0);
    ASSERT_TRUE(enabled(dialog, "BitBtnOK"));
    ok(dialog);
    EXPECT_EQ(runBatch(), (QList<RegisterWrite>{{66, 1}}));
    EXPECT_EQ(boxes.texts(), QStringList{Success});
    EXPECT_EQ(child<RadioGroup>(dialog, "rgInitial")->itemIndex(), -1);
    EXPECT_FALSE(enabled(dialog, "BitBtnOK"));
    EXPECT_FALSE(dialog.isHidden()) << "the dialog stays open";
}

// Administrators and above may also reset the environment information; every level may reset
// the configuration. No choice sends nothing, and each write needs a new choice.
TEST_F(CommandDialogsTest, FactoryResetOffersItsItemsByLevel) {
    struct Case {
        int level;
        QStringList items;
        QList<int> values; // written by each item
        int height;
    };
    const Case cases[] = {
        {0, {"구성정보 초기화"}, {4}, 96},
        {1, {"구성정보 초기화", "환경정보 초기화"}, {4, 8}, 149},
        {2, {"구성정보 초기화", "환경정보 초기화"}, {4, 8}, 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        form->state.OperatorLevel = c.level;
        TFactory_Initial dialog(*form);
        dialog.show();
        EXPECT_EQ(items(dialog, "rgFactoryInitial"), c.items);
        dialog.Timer1Timer();
        EXPECT_GE(dialog.height(), c.height);
        EXPECT_FALSE(dialog.Timer1->isActive());

        click(dialog, "BitBtnI_OK");
        EXPECT_TRUE(takeWrites().isEmpty()) << "no item chosen";
        for (int item = 0; item < c.values.size(); ++item) {
            boxes.clear();
            pick(dialog, "rgFactoryInitial", item);
            click(dialog, "BitBtnI_OK");
            EXPECT_EQ(runBatch(), (QList<RegisterWrite>{{66, c.values[item]}}));
            EXPECT_EQ(boxes.texts(), QStringList{Success});
            EXPECT_EQ(child<RadioGroup>(dialog, "rgFactoryInitial")->itemIndex(), -1);
            click(dialog, "BitBtnI_OK");
            EXPECT_TRUE(takeWrites().isEmpty()) << "the choice is needed again";
        }
    }
}

// The radio group, its panel and the form take the design's heights (37, 51, 96 with one item;
// 67, 81, 149 with both) wherever their content fits in them, and otherwise the least height
// that shows all of it. Any font: a small one fits the design at both levels, a large one fits
// nowhere, and the program's own takes whichever the rule gives.
TEST_F(CommandDialogsTest, FactoryResetTakesTheDesignHeightsWhereTheContentFits) {
    enum class Fit { Design, Larger, Either };
    struct Case {
        const char* font;
        int pixelSize; // 0: the program's font
        Fit fit;
    };
    const Case cases[] = {
        {"small", 7, Fit::Design},
        {"program", 0, Fit::Either},
        {"large", 24, Fit::Larger},
    };
    struct Design {
        int level;
        int group;
        int panel;
        int form;
    };
    const Design designs[] = {{0, 37, 51, 96}, {1, 67, 81, 149}, {2, 67, 81, 149}};
    const auto inside = [](const QRect& outer, const QRect& inner) { return outer.contains(inner); };

    for (const Case& c : cases) {
        for (const Design& d : designs) {
            SCOPED_TRACE(std::string(c.font) + " font, level " + std::to_string(d.level));
            form->state.OperatorLevel = d.level;
            TFactory_Initial dialog(*form);
            if (c.pixelSize > 0) {
                QFont font = dialog.font();
                font.setPixelSize(c.pixelSize);
                dialog.setFont(font);
            }
            dialog.show();
            dialog.Timer1Timer();
            QCoreApplication::sendPostedEvents(); // the layouts' requests

            const std::pair<QWidget*, int> sized[] = {
                {dialog.rgFactoryInitial, d.group}, {dialog.Panel1, d.panel}, {&dialog, d.form}};
            for (const auto& [widget, design] : sized) {
                SCOPED_TRACE(widget->objectName().toStdString());
                const int needed = widget->minimumSizeHint().height();
                if (c.fit == Fit::Design) {
                    EXPECT_LE(needed, design) << "the content fits the design";
                } else if (c.fit == Fit::Larger) {
                    EXPECT_GT(needed, design) << "the content needs more than the design";
                }
                EXPECT_EQ(widget->height(), needed <= design ? design : needed);
            }

            // Everything shows whole: each item in the group, the group in the panel, the panel
            // and the buttons in the form.
            RadioGroup& group = *dialog.rgFactoryInitial;
            for (int i = 0; i < group.count(); ++i) {
                EXPECT_TRUE(inside(group.contentsRect(), group.item(i)->geometry())) << "item " << i;
                EXPECT_GE(group.item(i)->height(), group.item(i)->sizeHint().height()) << "item " << i;
            }
            EXPECT_TRUE(inside(dialog.Panel1->contentsRect(), group.geometry()));
            for (QWidget* widget :
                 {static_cast<QWidget*>(dialog.Panel1), static_cast<QWidget*>(dialog.BitBtnI_OK),
                  static_cast<QWidget*>(dialog.BitBtnI_Cancel)}) {
                EXPECT_TRUE(inside(dialog.rect(), widget->geometry())) << widget->objectName().toStdString();
                EXPECT_GE(widget->height(), widget->minimumSizeHint().height())
                    << widget->objectName().toStdString();
            }
        }
    }
}

// The opener takes the link on every link; on TCP the dialog lets polling go on at once, and
// its OK holds the link until the echo.
TEST_F(CommandDialogsTest, FactoryResetOnTcpPollsWhileOpen) {
    form->state.ConnMode = ConnTcp;
    form->state.RectMode = rect_mode::DialogOwnsLink;
    form->state.ReadBlockIndex = 1;
    TFactory_Initial dialog(*form);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_EQ(form->state.ReadBlockIndex, 0);
    pick(dialog, "rgFactoryInitial", 0);
    click(dialog, "BitBtnI_OK");
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(runBatch(), (QList<RegisterWrite>{{66, 4}}));
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// The count goes out as two words, the low one first; texts the two registers cannot hold are
// refused like a text that is no number, with nothing on the wire and the box still ticked.
TEST_F(CommandDialogsTest, BqlCounterIsWrittenLowWordFirst) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> words; // high, low; empty: refused
        const char* error = nullptr;
    };
    const Case cases[] = {
        {"900000", {{13, 48032}}},
        {"65535", {{0, 65535}}},
        {"65536", {{1, 0}}},
        {"100.9", {{0, 100}}},
        {"0", {{0, 0}}},
        {"4294967295", {{65535, 65535}}},
        {"4294967296", std::nullopt, "'4294967296' is out of the counter's range 0 to 4294967295"},
        {"-1", std::nullopt, "'-1' is out of the counter's range 0 to 4294967295"},
        {"abc", std::nullopt, "'abc' is not a valid floating point value"},
        {"", std::nullopt, "'' is not a valid floating point value"},
    };
    struct Counter {
        std::function<std::unique_ptr<BqlCountDialog>()> open;
        const char* box;
        const char* field;
        int high;
        int low;
    };
    const Counter counters[] = {
        {[this] { return std::make_unique<TfrmAC_Count>(*form); }, "ckbAC_Cnt", "mskAC_Cnt", 108, 109},
        {[this] { return std::make_unique<TfrmBatt_Count>(*form); }, "ckbBatt_Cnt", "mskBatt_Cnt", 110, 111},
    };
    for (const Counter& counter : counters) {
        const std::unique_ptr<BqlCountDialog> dialog = counter.open();
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << counter.box << " " << c.text);
            boxes.clear();
            tick(*dialog, counter.box);
            type(*dialog, counter.field, QString::fromLatin1(c.text));
            click(*dialog, "BitBtnI_OK");
            if (c.words) {
                EXPECT_EQ(runBatch(), (QList<RegisterWrite>{{counter.low, c.words->second},
                                                            {counter.high, c.words->first}}));
                EXPECT_EQ(boxes.texts(), QStringList{Success});
                EXPECT_FALSE(ticked(*dialog, counter.box));
            } else {
                EXPECT_TRUE(takeWrites().isEmpty());
                EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(c.error)});
                EXPECT_TRUE(ticked(*dialog, counter.box));
            }
        }
        child<QCheckBox>(*dialog, counter.box)->setChecked(false);
        click(*dialog, "BitBtnI_OK");
        EXPECT_TRUE(takeWrites().isEmpty()) << "unticked";
    }
}

TEST_F(CommandDialogsTest, BqlDialogsShowTheCheckTimeAndTheCount) {
    InputRegisterImage& regs = form->state.InputRegs;
    regs[95] = 7;
    regs[108] = 1;
    regs[109] = 2;
    regs[110] = 0x0010; // 1048576: beyond the field's range, shown as its maximum
    regs[111] = 0;
    TfrmAC_Count ac(*form);
    EXPECT_EQ(ac.windowTitle(), QStringLiteral("BQL 카운트 변경 "));
    EXPECT_EQ(shown(ac, "Label_BqlHour"), QStringLiteral("7시간(25200)"));
    EXPECT_EQ(shown(ac, "mskAC_Cnt"), QStringLiteral("65538"));
    EXPECT_EQ(child<QCheckBox>(ac, "ckbAC_Cnt")->text(), QStringLiteral("BQL AC Count  변경 "));
    TfrmBatt_Count batt(*form);
    EXPECT_EQ(batt.windowTitle(), QStringLiteral("BQL 카운트 히든 변경 "));
    EXPECT_EQ(shown(batt, "mskBatt_Cnt"), QStringLiteral("900000"));
    EXPECT_EQ(child<QCheckBox>(batt, "ckbBatt_Cnt")->text(), QStringLiteral("BQL Battery Count  변경 "));
}

TEST_F(CommandDialogsTest, AlarmTestShowsTheAlarmNamesAndTheTestInForce) {
    InputRegisterImage& regs = form->state.InputRegs;
    regs[102] = 1;
    regs[104] = 5;
    regs[107] = 2;
    TfrmAlarmTest dialog(*form);
    const std::pair<const char*, const char*> captions[] = {
        {"CheckBox0_0", "AC VOLT HIGH"},    {"CheckBox0_1", "AC VOLT LOW"},
        {"CheckBox1_0", "DC VOLT HIGH"},    {"CheckBox1_1", "DC VOLT LOW"},
        {"CheckBox1_2", "DC OVER CURRENT"}, {"CheckBox2_0", "BATT LOW VOLT"},
        {"CheckBox2_1", "BLVD OPEN"},       {"CheckBox3_0", "BATT HIGH TEMP1"},
        {"CheckBox3_1", "BATT HIGH TEMP2"}, {"CheckBox4_0", "RECT #1 FAIL"},
        {"CheckBox4_1", "RECT #2 FAIL"},
    };
    QStringList tickedBoxes;
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(child<QCheckBox>(dialog, name)->text(), QString::fromLatin1(caption)) << name;
        if (ticked(dialog, name))
            tickedBoxes << QString::fromLatin1(name);
    }
    EXPECT_EQ(tickedBoxes, (QStringList{"CheckBox1_0", "CheckBox1_2", "CheckBox4_1"}));
    EXPECT_EQ(shown(dialog, "cbbAlarmTestUsed"), QStringLiteral("사용"));
}

// The masks go out RECT first and AC last; the switch follows them only when "경보시험 " is
// ticked and an entry is chosen (a switch value the list does not have leaves none chosen).
TEST_F(CommandDialogsTest, AlarmTestWritesTheMasksThenTheSwitch) {
    struct Case {
        const char* what;
        int switchAtOpening;
        bool switchTicked;
        const char* entry; // chosen by the operator, or none
        QStringList alarms;
        QList<RegisterWrite> wire;
    };
    const Case cases[] = {
        {"nothing ticked", 0, false, nullptr, {}, {{107, 0}, {106, 0}, {105, 0}, {104, 0}, {103, 0}}},
        {"test on with AC alarm 1 and DC alarm 2",
         0,
         true,
         "사용",
         {"CheckBox0_1", "CheckBox1_2"},
         {{107, 0}, {106, 0}, {105, 0}, {104, 4}, {103, 2}, {102, 1}}},
        {"test off",
         1,
         true,
         "미사용",
         {"CheckBox4_0"},
         {{107, 1}, {106, 0}, {105, 0}, {104, 0}, {103, 0}, {102, 0}}},
        {"switch 5 read back, none chosen",
         5,
         true,
         nullptr,
         {},
         {{107, 0}, {106, 0}, {105, 0}, {104, 0}, {103, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->state.InputRegs[102] = c.switchAtOpening;
        form->state.RectMode = rect_mode::Poll;
        TfrmAlarmTest dialog(*form);
        dialog.show();
        if (c.switchTicked)
            tick(dialog, "ckbAlarmTestUsed");
        if (c.entry)
            choose(dialog, "cbbAlarmTestUsed", QString::fromUtf8(c.entry));
        for (const QString& alarm : c.alarms)
            tick(dialog, alarm.toLatin1().constData());
        boxes.clear();
        ok(dialog);
        EXPECT_EQ(form->state.AlarmTestMode, 1);
        EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "polling pauses for the batch";
        EXPECT_FALSE(ticked(dialog, "ckbAlarmTestUsed"));
        EXPECT_EQ(runBatch(), c.wire);
        EXPECT_EQ(boxes.texts(), QStringList{Success});
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << "the end of the batch resumes polling";
        dialog.close();
        EXPECT_EQ(form->state.AlarmTestMode, 0);
    }
}

TEST_F(CommandDialogsTest, SecondAlarmTestOkSendsTheWholeBatchAgain) {
    TfrmAlarmTest dialog(*form);
    dialog.show();
    tick(dialog, "ckbAlarmTestUsed");
    choose(dialog, "cbbAlarmTestUsed", QStringLiteral("사용"));
    ok(dialog);
    EXPECT_EQ(runBatch().size(), 6);
    ok(dialog);
    EXPECT_EQ(runBatch().size(), 5) << "the switch box was unticked";
}

// The value written is the field's digits: its unit is the place of the last digit. Items go out
// last-queued first; a ticked item left at zero writes nothing.
TEST_F(CommandDialogsTest, CalibrationWritesTheTickedValuesInItsOrder) {
    TfrmSetting dialog(*form);
    dialog.show();
    const std::tuple<const char*, const char*, const char*> entries[] = {
        {"cbACVR", "MskACVR", "220.5"}, {"cbDCV", "MskDCV", "54.30"},   {"cbLCA", "MskLCA", "012.5"},
        {"cbBCAP", "MskBCAP", "005.0"}, {"cbBCAN", "MskBCAN", "003.0"}, {"cbTEMP1", "mskTEMP1", "25"},
        {"cbTEMP2", "mskTEMP2", "00"},
    };
    for (const auto& [box, field, text] : entries) {
        tick(dialog, box);
        typeMasked(dialog, field, QString::fromLatin1(text));
    }
    ok(dialog);
    EXPECT_EQ(runBatch(),
              (QList<RegisterWrite>{{119, 25}, {118, 30}, {118, 50}, {117, 125}, {115, 5430}, {112, 2205}}));
    EXPECT_EQ(boxes.texts(), QStringList{Success});
    for (const auto& [box, field, text] : entries)
        EXPECT_FALSE(ticked(dialog, box)) << box;

    boxes.clear();
    tick(dialog, "cbTEMP2");
    ok(dialog);
    EXPECT_TRUE(takeWrites().isEmpty()) << "a ticked zero alone sends nothing";
    EXPECT_FALSE(ticked(dialog, "cbTEMP2"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(CommandDialogsTest, CalibrationStartsFromZerosAndOffersNoHiddenItems) {
    TfrmSetting dialog(*form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("계측값 설정 "));
    EXPECT_EQ(shown(dialog, "MskACVR"), QStringLiteral("000.0"));
    EXPECT_EQ(shown(dialog, "MskDCV"), QStringLiteral("00.00"));
    EXPECT_EQ(shown(dialog, "mskTEMP1"), QStringLiteral("00"));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("cbBTV")), nullptr);
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("BitBtn1")), nullptr);
}

// Every field is converted, ticked or not: an emptied field or a blank between digits refuses
// the OK with nothing on the wire and every tick kept.
TEST_F(CommandDialogsTest, CalibrationRefusesAFieldWithoutANumber) {
    const std::pair<const char*, std::function<void(MaskField&)>> spoils[] = {
        {"emptied", [](MaskField& f) { f.setText(QString()); }},
        {"blank between digits",
         [](MaskField& f) {
             f.setText(QStringLiteral("220.5"));
             f.setCursorPosition(2);
             QTest::keyClick(&f, Qt::Key_Delete);
         }},
    };
    for (const auto& [what, spoil] : spoils) {
        SCOPED_TRACE(what);
        TfrmSetting dialog(*form);
        dialog.show();
        tick(dialog, "cbACVR");
        typeMasked(dialog, "MskACVR", QStringLiteral("220.5"));
        spoil(*child<MaskField>(dialog, "MskLCA"));
        boxes.clear();
        ok(dialog);
        EXPECT_TRUE(takeWrites().isEmpty());
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
        EXPECT_TRUE(ticked(dialog, "cbACVR"));
    }
}

TEST(MaskDigits, DigitsOfTheFieldAsTheControllerTakesThem) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"220.5", "000.0", "2205"}, {"54.30", "00.00", "5430"}, {"25", "00", "25"},
        {"_22.5", "000.0", "225"},  {"22_.5", "000.0", "22 5"}, {"___._", "000.0", ""},
    };
    for (const auto& [shownText, pattern, digits] : cases)
        EXPECT_EQ(MaskDigits(QString::fromLatin1(shownText), QString::fromLatin1(pattern)),
                  QString::fromLatin1(digits))
            << shownText;
}

// Enter in a field clicks no button: nothing is written and the dialog stays open. A click on a
// button takes no focus, so a field keeps what was typed until the OK reads it.
TEST_F(CommandDialogsTest, EnterClicksNothing) {
    const std::tuple<const char*, std::function<QDialog*()>, const char*, const char*> cases[] = {
        {"reset", [this] { return new TfrmControl(*form); }, "rgInitial_0", "BitBtnOK"},
        {"factory reset", [this] { return new TFactory_Initial(*form); }, "rgFactoryInitial_0", "BitBtnI_OK"},
        {"AC counter", [this] { return new TfrmAC_Count(*form); }, "mskAC_Cnt", "BitBtnI_OK"},
        {"alarm test", [this] { return new TfrmAlarmTest(*form); }, "cbbAlarmTestUsed", "BitBtnOK"},
        {"calibration", [this] { return new TfrmSetting(*form); }, "MskACVR", "BitBtnOK"},
    };
    for (const auto& [what, open, field, okButton] : cases) {
        SCOPED_TRACE(what);
        const std::unique_ptr<QDialog> dialog(open());
        dialog->show();
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(true);
        QWidget* input = child<QWidget>(*dialog, field);
        if (auto* radio = qobject_cast<QRadioButton*>(input))
            radio->click();
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClick(input, Qt::Key_Enter);
        EXPECT_TRUE(takeWrites().isEmpty());
        EXPECT_FALSE(dialog->isHidden());
        EXPECT_FALSE(test::TakesFocusOnClick(*child<SpeedButton>(*dialog, okButton)));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
}

// Every dialog gives the link back however it is closed, on both links; a batch still waiting for
// its echoes keeps it, writes the rest of its pairs, shows its box and gives it back then.
TEST_F(CommandDialogsTest, EveryWayOfClosingGivesTheLinkBack) {
    const QList<DialogCase> dialogs = dialogCases();
    struct Way {
        const char* what;
        std::function<void(QDialog&, const char* cancel)> close;
    };
    const Way ways[] = {
        {"나가기", [](QDialog& d, const char* cancel) { click(d, cancel); }},
        {"title bar", [](QDialog& d, const char*) { d.close(); }},
        {"Esc", [](QDialog& d, const char*) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"reject", [](QDialog& d, const char*) { d.reject(); }},
    };
    for (quint8 link : {ConnSerial, ConnTcp}) {
        form->state.ConnMode = link;
        for (const DialogCase& dialog : dialogs) {
            for (const Way& way : ways) {
                for (bool writing : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << dialog.what << ", " << way.what << ", link "
                                                      << int(link) << (writing ? ", batch running" : ""));
                    const bool held =
                        link == ConnSerial ? dialog.opensWithLinkOnSerial : dialog.opensWithLink;
                    form->state.RectMode = held ? rect_mode::DialogOwnsLink : rect_mode::Poll;
                    DisableTimer(*form->Timer1);
                    const std::unique_ptr<QDialog> d = dialog.open();
                    d->show();
                    if (writing) {
                        dialog.write(*d);
                        ASSERT_TRUE(form->WritesPending());
                        ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
                    }
                    if (writing) {
                        const int pairs = int(takeWrites().size()) + form->state.RegWriteQueue.count;
                        form->state.SendNow = 0;
                        way.close(*d, dialog.cancel);
                        EXPECT_TRUE(d->isHidden());
                        EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the batch keeps the link";
                        EXPECT_TRUE(form->Timer1->isActive()) << "an echo that never comes still ends the batch";
                        EXPECT_EQ(form->state.AlarmTestMode, 0);
                        for (int i = 0; i < 50 && form->WritesPending(); ++i)
                            echo();
                        EXPECT_EQ(int(takeWrites().size()), pairs - 1) << "the rest of the batch";
                        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
                        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
                        EXPECT_EQ(form->state.SendNow, 1);
                        boxes.clear();
                    } else if (form->state.RectMode == rect_mode::DialogOwnsLink) {
                        form->state.SendNow = 0;
                        way.close(*d, dialog.cancel);
                        EXPECT_TRUE(d->isHidden());
                        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
                        EXPECT_EQ(form->state.SendNow, 1);
                        EXPECT_TRUE(form->Timer1->isActive());
                        EXPECT_EQ(form->state.AlarmTestMode, 0);
                    } else {
                        way.close(*d, dialog.cancel);
                        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
                    }
                    EXPECT_TRUE(boxes.boxes().isEmpty());
                }
            }
        }
    }
}

// The queue is shared: an OK while a batch still waits for its echoes would put a second write
// on the link. It is refused with a message, the running batch goes on, and its box says that it
// is the result of the earlier setting.
TEST_F(CommandDialogsTest, OkWhileABatchRunsIsRefusedWithAMessage) {
    for (const DialogCase& dialog : dialogCases()) {
        SCOPED_TRACE(dialog.what);
        form->state.RectMode = rect_mode::DialogOwnsLink;
        const std::unique_ptr<QDialog> d = dialog.open();
        d->show();
        dialog.write(*d);
        const QList<RegisterWrite> first = takeWrites();
        ASSERT_EQ(first.size(), 1);
        boxes.clear();
        dialog.write(*d);
        EXPECT_TRUE(takeWrites().isEmpty());
        EXPECT_EQ(boxes.texts(), QStringList{test::StillBeingWritten});
        boxes.clear();
        runBatch();
        EXPECT_EQ(boxes.texts(), QStringList{test::EarlierSettings(Success)});
    }
}

// On TCP a write connects the link first; when that fails the error is shown, nothing is sent,
// and leaving the dialog gives the link back.
TEST_F(CommandDialogsTest, FailedTcpConnectSendsNothing) {
    form->state.ConnMode = ConnTcp;
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    for (const DialogCase& dialog : dialogCases()) {
        SCOPED_TRACE(dialog.what);
        form->state.RectMode = rect_mode::Poll;
        const std::unique_ptr<QDialog> d = dialog.open();
        d->show();
        boxes.clear();
        dialog.write(*d);
        EXPECT_EQ(boxes.texts(), QStringList{"refused"});
        EXPECT_TRUE(takeWrites().isEmpty());
        EXPECT_FALSE(form->WritesPending());
        EXPECT_FALSE(d->isHidden());
        d->close();
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    }
}

} // namespace
} // namespace qvn
