// The main window as the user sees it: two device windows side by side on a polling connection
// and the four status-bar panels, rendered offscreen.
#include "MainCommandsFixture.h"

#include "comm/poller/DeviceWindow.h"
#include "shell/controls/StatusPanelTexts.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QStatusBar>

namespace {

int DistinctColours(const QImage &Image, const QRect &Area)
{
    QSet<QRgb> Colours;
    const QRect Inside = Area.intersected(Image.rect());
    for (int y = Inside.top(); y <= Inside.bottom(); y += 2)
        for (int x = Inside.left(); x <= Inside.right(); x += 2)
            Colours.insert(Image.pixel(x, y));
    return int(Colours.size());
}

QRect InMain(const QWidget *Main, const QWidget *Widget)
{
    return QRect(Widget->mapTo(Main, QPoint(0, 0)), Widget->size());
}

}  // namespace

TEST_F(MainCommandsTest, TwoDeviceWindowsAndTheStatusBarRender)
{
    OpenWith(IniText(1, {{"LAN1", 1, "Feeder 1"}, {"LAN1", 2, "Feeder 2"}}));
    Main->resize(1024, 700);
    ASSERT_TRUE(ConnectAll());
    ASSERT_TRUE(WaitFor([&] {
        for (IDeviceWindow *Device : Windows())
            if (Device->CommState != csNormal)
                return false;
        // The traffic panels are repainted a few times a second: wait for what is drawn.
        return Main->StatusPanels[2]->text().size() > 6 && !Main->StatusPanels[1]->text().isEmpty();
    }));
    Main->UpdateStatusCounters();
    Run("WindowTileVertical");
    Settle();

    const QImage Image = Main->grab().toImage();
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.size(), Main->size() * Main->devicePixelRatio());
    EXPECT_GT(DistinctColours(Image, Image.rect()), 20);
    for (IDeviceWindow *Device : Windows()) {
        SCOPED_TRACE(Device->windowTitle().toStdString());
        QMdiSubWindow *Sub = SubWindowOf(Device);
        ASSERT_TRUE(Sub->isVisible());
        EXPECT_GT(DistinctColours(Image, InMain(Main.get(), Sub)), 8);
    }

    EXPECT_EQ(Main->LabelError->text(), "Com Failure= 0, Log Failure= 0");
    EXPECT_TRUE(Main->StatusPanelText(1).startsWith("TXD:  ")) << Main->StatusPanelText(1).toStdString();
    EXPECT_TRUE(Main->StatusPanelText(2).startsWith("RXD:  ")) << Main->StatusPanelText(2).toStdString();
    QStatusBar *Bar = Main->statusBar();
    ASSERT_TRUE(Bar->isVisible());
    EXPECT_GT(DistinctColours(Image, InMain(Main.get(), Bar)), 2);
    // Four panels of a quarter each, whatever their texts; the summary 20 pixels narrower.
    const int Quarter = Bar->width() / 4;
    for (QWidget *Panel : {static_cast<QWidget *>(Main->StatusPanels[0]),
                           static_cast<QWidget *>(Main->StatusPanels[1]),
                           static_cast<QWidget *>(Main->StatusPanels[2])}) {
        SCOPED_TRACE(Panel->objectName().toStdString());
        EXPECT_TRUE(Panel->isVisible());
        EXPECT_NEAR(Panel->width(), Quarter, 4);
    }
    EXPECT_EQ(Main->LabelError->width(), Quarter - 20);
    EXPECT_GE(Main->LabelError->x(), Main->StatusPanels[2]->geometry().right());
    // Their texts are drawn: more than the bar's own colour in each.
    for (QWidget *Panel : {static_cast<QWidget *>(Main->StatusPanels[1]),
                           static_cast<QWidget *>(Main->StatusPanels[2]),
                           static_cast<QWidget *>(Main->LabelError)}) {
        SCOPED_TRACE(Panel->objectName().toStdString());
        EXPECT_GT(DistinctColours(Image, InMain(Main.get(), Panel)), 1);
    }

    // Panel 0 shows the hint of the command under the mouse.
    const QRect Hint = InMain(Main.get(), Main->StatusPanels[0]);
    EXPECT_EQ(DistinctColours(Image, Hint), 1);
    Act("OperateStartComm")->showStatusText(Main.get());
    EXPECT_EQ(Bar->currentMessage(), "Connect");
    EXPECT_GT(DistinctColours(Main->grab().toImage(), Hint), 1);
    Bar->clearMessage();

    // A device in failure turns the summary red.
    Windows().first()->CommState = csFailure;
    Main->UpdateStatusCounters();
    EXPECT_EQ(Main->LabelError->text(), "Com Failure= 1, Log Failure= 0");
    EXPECT_EQ(Main->LabelError->palette().color(QPalette::WindowText), QColor(Qt::red));
    if (qEnvironmentVariableIsSet("TOLVEXAN_KEEP_RENDER"))
        Main->grab().save(qEnvironmentVariable("TOLVEXAN_KEEP_RENDER"));
}

// A traffic text longer than its panel is shown elided within the panel, never cut mid-glyph
// or run into the next panel, and comes back whole when the bar widens; the text itself is kept.
TEST_F(MainCommandsTest, TrafficTextsLongerThanTheirPanelsAreElided)
{
    OpenWith(IniText(1, {{"LAN1", 1, "Feeder 1"}}));
    Main->resize(900, 700);
    Settle();
    const QString Long = QStringLiteral("TXD:  05 03 00 00 00 0A C5 CD 05 03 00 00 00 0A");
    Main->SetStatusPanelText(1, Long);
    Main->SetStatusPanelText(2, QStringLiteral("RXD:  05"));
    Main->PanelTexts->ShowNow();
    QLabel *Panel = Main->StatusPanels[1];
    EXPECT_EQ(Main->StatusPanelText(1), Long);
    EXPECT_TRUE(Panel->text().endsWith(QChar(0x2026))) << Panel->text().toStdString();
    EXPECT_LE(Panel->fontMetrics().horizontalAdvance(Panel->text()), Panel->contentsRect().width());
    EXPECT_EQ(Main->StatusPanels[2]->text(), "RXD:  05");

    Main->resize(1900, 700);
    Settle();
    EXPECT_EQ(Panel->text(), Long);
}
