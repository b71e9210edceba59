#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The per-user configuration (instance slots, port map) of this test run lives in a temporary
// folder: tests never touch the user's own, and processes they start inherit it.
class ConfigHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

const auto *g_environment = ::testing::AddGlobalTestEnvironment(new ConfigHomeEnvironment);

}  // namespace
