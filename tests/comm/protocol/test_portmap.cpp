/*
 * Checks the table that ties port numbers to device paths: its defaults, the numbers a scan hands
 * out, manual changes, the replaceable current map and a save that fails. Persistence is checked
 * by opening a second map on the same file, so what it reports can only have come from disk. Each
 * test works in a temporary directory or on a small disk of its own.
 */
#include "comm/protocol/QvPortMap.h"

#include "SmallTmpfs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString MapFile(const QTemporaryDir &dir)
{
    // The cfg folder does not exist in a new temporary directory, so saving has to create it.
    return dir.filePath(QStringLiteral("cfg/PortMap.ini"));
}

}  // namespace

TEST(PortMap, NumbersDefaultToTtySDevices)
{
    QTemporaryDir dir;
    TQvPortMap map(MapFile(dir));
    EXPECT_EQ(map.Path(1), "/dev/ttyS0");
    // Number n stands for ttyS(n - 1) by default, so 128 is ttyS127. Numbers outside 1 to 128 give
    // an empty path, and an unknown path gives number 0.
    EXPECT_EQ(map.Path(128), "/dev/ttyS127");
    EXPECT_EQ(map.Path(0), "");
    EXPECT_EQ(map.Path(129), "");
    EXPECT_EQ(map.Number("/dev/ttyS4"), 5);
    EXPECT_EQ(map.Number("/dev/ttyUSB0"), 0);
    EXPECT_EQ(map.Caption(5), "COM5 (/dev/ttyS4)");
}

TEST(PortMap, NewDevicesTakeTheLowestFreeNumbersAndKeepThem)
{
    QTemporaryDir dir;
    {
        TQvPortMap map(MapFile(dir));
        // ttyS0 and ttyS1 hold 1 and 2 by default, which leaves 3 and 4. ttyACM0 gets 3 although
        // it is listed last, so the order of the list does not decide.
        map.Scan({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1", "/dev/ttyACM0"});
        EXPECT_EQ(map.Number("/dev/ttyACM0"), 3);
        EXPECT_EQ(map.Number("/dev/ttyUSB0"), 4);
        EXPECT_EQ(map.Path(4), "/dev/ttyUSB0");
        EXPECT_EQ(map.Caption(4), "COM4 (/dev/ttyUSB0)");
    }
    TQvPortMap again(MapFile(dir));
    EXPECT_EQ(again.Path(4), "/dev/ttyUSB0");
    // A device seen before keeps its number even while unplugged; a new one gets the next.
    again.Scan({"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyS0"});
    EXPECT_EQ(again.Number("/dev/ttyACM0"), 3);
    EXPECT_EQ(again.Number("/dev/ttyUSB0"), 4);
    // ttyS1 is missing from this scan, so its default number 2 is free to be given away.
    EXPECT_EQ(again.Number("/dev/ttyUSB1"), 2);

    QFile file(MapFile(dir));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // COM1 is absent because it still has its default path.
    EXPECT_EQ(file.readAll(),
              "[PortMap]\nCOM2=/dev/ttyUSB1\nCOM3=/dev/ttyACM0\nCOM4=/dev/ttyUSB0\n");
}

TEST(PortMap, AnyNumberCanBePointedAtAnyPathByHand)
{
    QTemporaryDir dir;
    TQvPortMap map(MapFile(dir));
    ASSERT_TRUE(map.SetPath(9, "/dev/pts/7"));
    EXPECT_EQ(TQvPortMap(MapFile(dir)).Path(9), "/dev/pts/7");
    map.Scan({"/dev/ttyUSB0"});
    EXPECT_EQ(map.Number("/dev/ttyUSB0"), 1);
    // An empty path restores the default, ttyS8 for number 9.
    ASSERT_TRUE(map.SetPath(9, ""));
    EXPECT_EQ(TQvPortMap(MapFile(dir)).Path(9), "/dev/ttyS8");
    EXPECT_FALSE(map.SetPath(0, "/dev/pts/7"));
}

TEST(PortMap, InstalledMapIsTheCurrentOne)
{
    QTemporaryDir dir;
    TQvPortMap map(MapFile(dir));
    map.SetPath(3, "/dev/pts/9");
    TQvPortMap *before = &TQvPortMap::Current();
    TQvPortMap::Install(&map);
    EXPECT_EQ(TQvPortMap::Current().Path(3), "/dev/pts/9");
    // The installed map is a local object, so the earlier one must be put back before it goes out
    // of scope.
    TQvPortMap::Install(before);
}

// A full disk leaves the map file as it was, never cut short or empty, and the save says so.
TEST(PortMap, SaveOnAFullDiskKeepsTheOldFile)
{
    SmallTmpfs disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString name = disk.path() + QStringLiteral("/PortMap.ini");
    TQvPortMap map(name);
    ASSERT_TRUE(map.SetPath(9, "/dev/pts/7"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    disk.fill();
    // More than the page the old file holds, so the new content needs room the disk lacks.
    for (int n = 10; n <= TQvPortMap::MaxPortNum; ++n)
        map.SetPath(n, QStringLiteral("/dev/serial/by-id/usb-a-rather-long-device-name-%1").arg(n));
    // Only this last save has its result checked, when the table has long outgrown the old file.
    EXPECT_FALSE(map.SetPath(1, "/dev/ttyUSB9"));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(TQvPortMap(name).Path(9), "/dev/pts/7");
    disk.free();
}
