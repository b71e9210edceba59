#pragma once

// While one lives, the file permission bits hold for this thread even when the tests run as
// root: the two capabilities that let root pass them (reading and searching anything, and
// writing anything) are taken out of the thread's effective set, and given back when it goes.
// For any other user it changes nothing. Like every test here, use it in the GUI thread, where
// the code under test does its file work.
class FilePermissionsEnforced
{
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

private:
    bool m_lowered = false;
    unsigned m_effective[2] = {0, 0};
};
