#pragma once

#include "SimRequest.h"
#include "SimState.h"

#include <cstdio>
#include <string>

// Turns one received frame into the bytes to send back, as the meters on one line would:
// it logs the frame, picks up a changed control file, answers from the image and bends the
// reply by the fault switch.
class SimServer
{
public:
    struct Reply
    {
        Bytes bytes;          // nothing: no answer
        int delayMs = 0;      // wait this long before sending
        bool close = false;   // drop the connection instead of answering (TCP)
    };

    SimServer(SimState &state, std::FILE *log, std::string controlPath)
        : m_state(state), m_log(log), m_controlPath(std::move(controlPath)) {}

    // adu: unit, PDU and CRC for RTU (CRC already checked); MBAP header and PDU for TCP.
    Reply answer(const Bytes &adu, bool rtu);
    void logFrame(const Bytes &frame);

    static uint16_t crc16(const uint8_t *data, size_t size);

private:
    void reloadControl();

    SimState &m_state;
    std::FILE *m_log;
    std::string m_controlPath;
    std::string m_lastControl;
};
