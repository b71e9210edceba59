/*
 * Holds the one host pointer shared by every connection, initially null.
 */
#include "comm/poller/PollerHost.h"

namespace {

IPollerHost *g_host = nullptr;

}  // namespace

IPollerHost *IPollerHost::Current()
{
    return g_host;
}

void IPollerHost::Install(IPollerHost *Host)
{
    g_host = Host;
}
