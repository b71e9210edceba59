#include "SimServer.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// After an accepted write that covers the unit's address register, the meter answers at the
// address written (1..247, not taken by another unit); the reply still comes from the old one.
void followAddressWrite(SimState &state, uint8_t unit, const Bytes &pdu, const Bytes &reply)
{
    UnitImage &image = state.units[unit];
    const bool write = pdu[0] == 0x06 || pdu[0] == 0x10 || pdu[0] == 0x6A || pdu[0] == 0xB0;
    if (image.addressRegister < 0 || !write || pdu.size() < 5 || reply.empty() || (reply[0] & 0x80))
        return;
    const int start = pdu[1] << 8 | pdu[2];
    const int count = pdu[0] == 0x06 ? 1 : (pdu[3] << 8 | pdu[4]);
    if (image.addressRegister < start || image.addressRegister >= start + count)
        return;
    const int moved = image.holdingRegisters[uint16_t(image.addressRegister)];
    if (moved < 1 || moved > 247 || moved == unit || state.units.count(moved))
        return;
    state.units[moved] = std::move(image);
    state.units.erase(unit);
}

}  // namespace

uint16_t SimServer::crc16(const uint8_t *data, size_t size)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

void SimServer::logFrame(const Bytes &frame)
{
    if (!m_log)
        return;
    for (size_t i = 0; i < frame.size(); ++i)
        std::fprintf(m_log, i ? " %02X" : "%02X", frame[i]);
    std::fputc('\n', m_log);
    std::fflush(m_log);
}

// The control file is applied whenever its content differs from what was applied last.
void SimServer::reloadControl()
{
    if (m_controlPath.empty())
        return;
    std::ifstream in(m_controlPath, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str() == m_lastControl)
        return;
    m_lastControl = text.str();
    std::string error;
    if (!m_state.apply(m_lastControl, error))
        std::cerr << "metersim: control file " << error << std::endl;
}

SimServer::Reply SimServer::answer(const Bytes &adu, bool rtu)
{
    logFrame(adu);
    reloadControl();
    const size_t head = rtu ? 1 : 7;
    if (adu.size() < head + 1 + (rtu ? 2 : 0))
        return {};
    const uint8_t unit = adu[head - 1];
    const Bytes pdu(adu.begin() + head, adu.end() - (rtu ? 2 : 0));
    if (unit == 0) {   // broadcast: every unit executes, none answers
        for (auto &u : m_state.units)
            handlePdu(u.second, pdu);
        return {};
    }
    if (!m_state.units.count(unit))
        return {};
    const Fault fault = m_state.takeFault(unit, pdu.empty() ? -1 : pdu[0]);
    if (fault.kind == Fault::Silent)
        return {};   // neither carried out nor answered: the meter is not there
    Bytes reply = fault.kind == Fault::Exception
                      ? Bytes{uint8_t(pdu[0] | 0x80), uint8_t(fault.arg)}
                      : handlePdu(m_state.units[unit], pdu);
    followAddressWrite(m_state, unit, pdu, reply);
    // A well-formed answer to another question: the byte after the function code (a read's
    // byte count, a write's start address) is off by one.
    if (fault.kind == Fault::Mismatch && reply.size() >= 2)
        reply[1] ^= 0x01;
    Reply out;
    if (fault.kind == Fault::Close) {
        out.close = true;
        return out;
    }
    uint8_t from = unit;
    if (fault.kind == Fault::WrongUnit)
        from = uint8_t(fault.arg >= 0 ? fault.arg : unit % 247 + 1);
    if (rtu) {
        out.bytes.push_back(from);
        out.bytes.insert(out.bytes.end(), reply.begin(), reply.end());
        uint16_t crc = crc16(out.bytes.data(), out.bytes.size());
        if (fault.kind == Fault::BadCrc)
            crc ^= 0xFFFF;
        out.bytes.push_back(uint8_t(crc));
        out.bytes.push_back(uint8_t(crc >> 8));
    } else {
        const size_t length = reply.size() + 1;
        out.bytes = {adu[0], adu[1], 0, 0, uint8_t(length >> 8), uint8_t(length), from};
        out.bytes.insert(out.bytes.end(), reply.begin(), reply.end());
    }
    if (fault.kind == Fault::Short) {
        const size_t keep = fault.arg >= 0 ? size_t(fault.arg) : out.bytes.size() - 3;
        out.bytes.resize(std::min(keep, out.bytes.size()));
    }
    if (fault.kind == Fault::Delay)
        out.delayMs = fault.arg;
    return out;
}
