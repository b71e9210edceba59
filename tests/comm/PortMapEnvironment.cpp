#include "comm/protocol/QvPortMap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The masters look serial ports up in the current port map; tests never touch the user's own.
class PortMapEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_map = std::make_unique<TQvPortMap>(m_dir.filePath(QStringLiteral("PortMap.ini")));
        TQvPortMap::Install(m_map.get());
    }
    void TearDown() override
    {
        TQvPortMap::Install(nullptr);
        m_map.reset();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TQvPortMap> m_map;
};

const auto *g_environment = ::testing::AddGlobalTestEnvironment(new PortMapEnvironment);

}  // namespace
