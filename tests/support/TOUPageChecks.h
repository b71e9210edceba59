/*
 * Holds a settings page against the table of control bindings and against an image of its record.
 * ExpectFreshPage looks up each bound control and checks its initial state, then some tooltips,
 * list items and group titles. ExpectRoundTrip fills the image, loads the page, overwrites the
 * image and stores the page, so that what comes back can only have passed through the controls.
 * The image passed in must be the one the page loads from and stores to.
 */
#pragma once

// What the time-of-use settings page of either series must do with its record, checked the same
// way for both classes: the fresh page as it is designed, and LoadSettings then StoreSettings
// bringing back every field of the record.
#include "shell/settingsfile/SettingsImage.h"
#include "tou/TOUSettingsControls.h"
#include "tou/TOUSettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace TOUPageChecks {

inline void ExpectFreshPage(QWidget *Page)
{
    ASSERT_NE(Page, nullptr);
    int Edits = 0;
    for (const TFieldBinding &Row : TOUSettingsControls::Bindings()) {
        SCOPED_TRACE(Row.Control);
        QWidget *Control = Page->findChild<QWidget *>(QLatin1String(Row.Control));
        // Ends the whole check at the first missing control; SCOPED_TRACE adds that control's name
        // to the failure.
        ASSERT_NE(Control, nullptr);
        if (auto *Edit = qobject_cast<QLineEdit *>(Control)) {
            EXPECT_EQ(Edit->text(), "");
            EXPECT_EQ(Edit->maxLength(), 32767);   // no limit
            ++Edits;
        } else if (auto *Combo = qobject_cast<QComboBox *>(Control)) {
            EXPECT_EQ(Combo->currentIndex(), 0);
        } else if (auto *Check = qobject_cast<QCheckBox *>(Control)) {
            EXPECT_FALSE(Check->isChecked());
        }
    }
    // 261 edits in all, so a text row lost from or added to the bindings shows up here even when
    // every remaining control is right.
    EXPECT_EQ(Edits, 7 + 2 + 12 + 30 + 196 + 14);
    EXPECT_TRUE(Page->findChild<QRadioButton *>(QStringLiteral("RadioButtonEndofMonth"))->isChecked());
    EXPECT_FALSE(Page->findChild<QRadioButton *>(QStringLiteral("RadioButtonSettingDay"))->isChecked());
    EXPECT_FALSE(Page->findChild<QPushButton *>(QStringLiteral("ButtonResetInitiallization"))->isEnabled());
    auto *Fault = Page->findChild<QLineEdit *>(QStringLiteral("EditFaultStatusWord"));
    EXPECT_TRUE(Fault->isReadOnly());
    EXPECT_EQ(Fault->toolTip(), "");
    EXPECT_EQ(Page->findChild<QLineEdit *>(QStringLiteral("EditYearTimeZoneNum"))->toolTip(), "Range:0~12");
    EXPECT_EQ(Page->findChild<QLineEdit *>(QStringLiteral("EditDayTime14_14"))->toolTip(), "Format: HH:MM ID");
    EXPECT_EQ(Page->findChild<QLineEdit *>(QStringLiteral("EditBalanceTime"))->toolTip(), "Format: DD HH:MM:SS");
    EXPECT_EQ(Page->findChild<QComboBox *>(QStringLiteral("CBDSTStartWeekNum2"))->itemText(4), "5th");
    EXPECT_EQ(Page->findChild<QComboBox *>(QStringLiteral("CBDSTEndMonth1"))->itemText(11), "Dec");
    QStringList Schedules;
    for (const QGroupBox *Group : Page->findChildren<QGroupBox *>())
        if (Group->title().startsWith(QLatin1String("TOU Schedule #")))
            Schedules << Group->title();
    EXPECT_EQ(Schedules.size(), 14);
    EXPECT_TRUE(Schedules.contains("TOU Schedule #14"));
}

// Every field of the record a value of its own, through the page and back into a cleared record.
inline void ExpectRoundTrip(TTOUSettingsPage *Page, TSettingsImage &Image)
{
    // Counts rows of every kind, so each text is unique: a text field in the third row gets "t3",
    // and two swapped edits would be noticed.
    int N = 0;
    for (const TFieldBinding &Row : TOUSettingsControls::Bindings()) {
        const QString Key = QLatin1String(Row.Field);
        ++N;
        switch (Row.Hold) {
        case TFieldHold::Text: Image.SetStr(Key, QStringLiteral("t%1").arg(N)); break;
        case TFieldHold::Checked: Image.SetBool(Key, true); break;
        case TFieldHold::ItemIndex: {
            const int Count = Page->findChild<QComboBox *>(QLatin1String(Row.Control))->count();
            // Stays within the list while varying by row: row 7 with 12 items gives 35 % 12 = 11,
            // the last item. The combo box must already have its items, since Count is the
            // divisor.
            Image.SetInt(Key, (N * 5) % Count);
            break;
        }
        case TFieldHold::TimeOfDay: break;   // the TOU pages have no time pickers
        }
    }
    // Set by hand because the loop covers only bound fields; 1 here and 0 before storing make the
    // page supply the value.
    Image.SetInt(u"BalanceType", 1);
    // A copy taken before loading, as Image itself is overwritten below.
    const TSettingsImage Expected = Image;
    Page->LoadSettings();
    for (const TFieldBinding &Row : TOUSettingsControls::Bindings()) {
        const QString Key = QLatin1String(Row.Field);
        switch (Row.Hold) {
        case TFieldHold::Text: Image.SetStr(Key, QString()); break;
        case TFieldHold::Checked: Image.SetBool(Key, false); break;
        // No index set above is negative, so a combo box that is not stored leaves a visible
        // difference.
        case TFieldHold::ItemIndex: Image.SetInt(Key, -1); break;
        case TFieldHold::TimeOfDay: break;
        }
    }
    Image.SetInt(u"BalanceType", 0);
    Page->StoreSettings();
    EXPECT_TRUE(Image == Expected);
    // The comparison of whole images only reports true or false; these single fields print their
    // values when they differ.
    EXPECT_EQ(Image.Str(u"EditDSTStartMinute1"), Expected.Str(u"EditDSTStartMinute1"));
    EXPECT_EQ(Image.Str(u"DayTime14_14"), Expected.Str(u"DayTime14_14"));
    EXPECT_EQ(Image.Int(u"BalanceType"), 1);
}

}  // namespace TOUPageChecks
