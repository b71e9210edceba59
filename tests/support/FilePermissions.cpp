#include "FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Capabilities apply per thread; the raw calls act on the calling thread (pid 0).
bool readCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool writeCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

constexpr unsigned bit(int capability)
{
    return 1u << (capability % 32);
}

}  // namespace

FilePermissionsEnforced::FilePermissionsEnforced()
{
    __user_cap_data_struct data[2] = {};
    if (!readCaps(data))
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    // Both capabilities are numbered below 32: they sit in the first word.
    data[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH));
    m_lowered = writeCaps(data);
}

FilePermissionsEnforced::~FilePermissionsEnforced()
{
    __user_cap_data_struct data[2] = {};
    if (!m_lowered || !readCaps(data))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    writeCaps(data);
}
