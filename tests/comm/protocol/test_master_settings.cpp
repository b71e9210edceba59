/*
 * Pins what a newly constructed serial or TCP master reports before it is configured, then checks
 * two serial setters that do more than store their argument. No test opens a port or starts a
 * query.
 */
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"

#include <gtest/gtest.h>

TEST(MasterSettings, SerialDefaults)
{
    TQvModbus m;
    EXPECT_EQ(m.QueryInterval, 1000);
    EXPECT_EQ(m.FrameInterval, 0);
    EXPECT_EQ(m.QueryTimeout, 3000);
    EXPECT_EQ(m.PortNum(), 0);
    EXPECT_EQ(m.Baudrate(), 9600);
    EXPECT_EQ(m.DataBits(), 8);
    EXPECT_EQ(m.Parity(), TParity::Even);
    EXPECT_EQ(m.StopBits(), TStopBits::_1);
    EXPECT_FALSE(m.RtsCtsFlow());
    EXPECT_FALSE(m.IgnoreNullQuery);
    EXPECT_EQ(m.ProtocolVersion(), pvGB19582_2008);
    EXPECT_FALSE(m.Opened());
    EXPECT_FALSE(m.Active());
}

TEST(MasterSettings, TcpDefaults)
{
    TQvModbusTcp m;
    EXPECT_EQ(m.QueryInterval, 1000);
    EXPECT_EQ(m.FrameInterval, 0);
    EXPECT_EQ(m.QueryTimeout, 10000);
    EXPECT_EQ(m.Host(), "");
    EXPECT_EQ(m.Port(), 502);
    EXPECT_EQ(m.ConnectTimeout(), 30000u);
    EXPECT_TRUE(m.AutoConnect);
    EXPECT_TRUE(m.AutoMsgId());
    EXPECT_FALSE(m.IgnoreNullQuery);
    EXPECT_EQ(m.ProtocolVersion(), pvGB19582_2008);
}

TEST(MasterSettings, DataBitsOutsideFiveToSevenMeanEight)
{
    TQvModbus m;
    // The list's element type is deduced from the first pair, so that one must name std::pair.
    // Both 9 and 0, above and below the range, read back as 8.
    for (const auto &[set, got] : {std::pair{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 8}, {0, 8}}) {
        m.SetDataBits(quint16(set));
        EXPECT_EQ(m.DataBits(), got) << "set " << set;
    }
}

TEST(MasterSettings, RtsCtsFlowOffRestoresTheRtsControlSetBefore)
{
    TQvModbus m;
    // Differs from RtsHandshake, so the restore below can be told from handshake staying on.
    m.Comm()->SetRtsControl(TRtsControl::RtsDisable);
    m.SetRtsCtsFlow(true);
    EXPECT_TRUE(m.RtsCtsFlow());
    EXPECT_EQ(m.Comm()->RtsControl(), TRtsControl::RtsHandshake);
    EXPECT_TRUE(m.Comm()->Outx_CtsFlow());
    // Saving again here would remember RtsHandshake, and switching off would then bring handshake
    // back.
    m.SetRtsCtsFlow(true);   // already on: the remembered control stays
    m.SetRtsCtsFlow(false);
    EXPECT_EQ(m.Comm()->RtsControl(), TRtsControl::RtsDisable);
    EXPECT_FALSE(m.Comm()->Outx_CtsFlow());
}
