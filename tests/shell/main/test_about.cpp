/*
 * Checks the About box: its version list, the link label and the OK button. The fixture swaps the
 * static UrlOpener for one that only records, so a click on the link can be checked by the list of
 * addresses it leaves in Opened.
 */
#include "shell/main/frmAbout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Records the addresses the About box asks to open instead of starting a browser.
class AboutBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Saved = TFormAbout::UrlOpener;
        TFormAbout::UrlOpener = [this](const QUrl &Url) {
            Opened.append(Url);
            return true;
        };
    }
    // The opener is static and outlives the test, while the lambda holds a pointer to this
    // fixture, so the saved one must go back before the fixture is destroyed.
    void TearDown() override { TFormAbout::UrlOpener = Saved; }

    TFormAbout::TUrlOpener Saved;
    QList<QUrl> Opened;
};

TEST_F(AboutBox, Texts)
{
    TFormAbout Form;
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("About"));
    auto *Memo = Form.findChild<QPlainTextEdit *>(QStringLiteral("MemoVersion"));
    ASSERT_NE(Memo, nullptr);
    EXPECT_TRUE(Memo->isReadOnly());
    // The whole text is compared, tabs included, so a new version number of the program or of a
    // listed part has to be changed here too.
    const QString Expected = QStringLiteral("Tolvexan:\t\tV3.5.0\n"
                                            "--------------------------------------------------\n"
                                            "Pyrel:\tV1.3.5\n"
                                            "Tesmo:\t\tV1.7.0\n"
                                            "Varnik:\tV1.9.11\n"
                                            "Ostrelin:\t\tV1.4.4\n"
                                            "Kelvon:\tV1.1.2");
    EXPECT_EQ(Memo->toPlainText(), Expected);
    EXPECT_EQ(Memo->toPlainText().split(QLatin1Char('\n')).at(1), QString(50, QLatin1Char('-')));
    // The bare number, without the V that the memo puts before it.
    EXPECT_EQ(TFormAbout::ProgramVersion(), QStringLiteral("3.5.0"));

    auto *OK = Form.findChild<QPushButton *>(QStringLiteral("ButtonOK"));
    ASSERT_NE(OK, nullptr);
    EXPECT_EQ(OK->text(), QStringLiteral("OK"));
    ASSERT_NE(Form.findChild<QLabel *>(QStringLiteral("LabelOwner")), nullptr);
    // The wording is left open; the label only has to say something.
    EXPECT_FALSE(Form.LabelOwner->text().isEmpty());
}

TEST_F(AboutBox, LinkLooksLikeALinkAndOpensItsText)
{
    TFormAbout Form;
    Form.show();
    auto *Link = Form.findChild<QLabel *>(QStringLiteral("LabelWWW"));
    ASSERT_NE(Link, nullptr);
    EXPECT_TRUE(Link->font().underline());
    EXPECT_EQ(Link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Link->cursor().shape(), Qt::PointingHandCursor);

    // The right button goes first, while the list is still empty, so the single entry afterwards
    // can only come from the left click.
    QTest::mouseClick(Link, Qt::RightButton);
    EXPECT_TRUE(Opened.isEmpty());
    QTest::mouseClick(Link, Qt::LeftButton);
    ASSERT_EQ(Opened.size(), 1);
    // The label's text is itself the address, so text and target cannot drift apart.
    EXPECT_EQ(Opened.at(0), QUrl(Link->text()));
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(AboutBox, OkCloses)
{
    TFormAbout Form;
    Form.show();
    Form.ButtonOK->click();
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_FALSE(Form.isVisible());
}

}  // namespace
