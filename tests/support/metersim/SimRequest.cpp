/*
 * Answers one Modbus request, given without address or checksum, from the in-memory image of a
 * meter. handlePdu first offers the request to the log handlers, which return false to pass it on,
 * and then treats it as a plain read or write of the unit's tables. The log windows are stateful:
 * a write sets the position and a later read returns the records there. Reads of the paged
 * waveform window and of the numbered log also move the position, so the same read sent twice can
 * answer differently.
 */
#include "SimRequest.h"

#include <algorithm>

namespace {

// An exception reply is the function with its top bit set, then the code: function 03 with code 2
// gives 83 02. The handlers use 1 for an unknown function, 2 for an undefined address and 3 for a
// bad count, length or value.
Bytes exception(uint8_t function, uint8_t code)
{
    return {uint8_t(function | 0x80), code};
}

// Words travel high byte first. There is no bounds check, so callers must know that at + 1 lies
// inside the request.
uint16_t wordAt(const Bytes &pdu, size_t at)
{
    return uint16_t(pdu[at] << 8 | pdu[at + 1]);
}

// A range counts as defined only if every address in it has an entry. The limit comes first
// because the cast would wrap to address 0: start 65535 with count 1 passes, with count 2 it is
// refused.
template <typename T>
bool defined(const std::map<uint16_t, T> &table, unsigned start, unsigned count)
{
    if (start + count > 65536)
        return false;
    for (unsigned a = start; a < start + count; ++a) {
        if (!table.count(uint16_t(a)))
            return false;
    }
    return true;
}

Bytes readBits(const std::map<uint16_t, bool> &table, const Bytes &pdu)
{
    // Reading both words before the length check relies on handlePdu letting only requests of five
    // bytes or more through.
    const unsigned start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    if (pdu.size() != 5 || count < 1 || count > 2000)
        return exception(pdu[0], 3);
    if (!defined(table, start, count))
        return exception(pdu[0], 2);
    // The byte count rounds up, so 10 bits take (10 + 7) / 8 = 2 bytes; the limit of 2000 bits
    // gives 250, which still fits the one-byte field.
    Bytes reply{pdu[0], uint8_t((count + 7) / 8)};
    reply.resize(2 + reply[1], 0);
    for (unsigned i = 0; i < count; ++i) {
        // Bits are packed lowest first: bit 9 of the request lands in reply[3] as value 2. Unused
        // high bits of the last byte stay 0.
        if (table.at(uint16_t(start + i)))
            reply[2 + i / 8] |= uint8_t(1 << (i % 8));
    }
    return reply;
}

Bytes readRegisters(const std::map<uint16_t, uint16_t> &table, const Bytes &pdu)
{
    const unsigned start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    if (pdu.size() != 5 || count < 1 || count > 125)
        return exception(pdu[0], 3);
    if (!defined(table, start, count))
        return exception(pdu[0], 2);
    Bytes reply{pdu[0], uint8_t(count * 2)};
    for (unsigned i = 0; i < count; ++i) {
        const uint16_t v = table.at(uint16_t(start + i));
        reply.push_back(uint8_t(v >> 8));
        reply.push_back(uint8_t(v));
    }
    return reply;
}

Bytes writeSingle(UnitImage &u, const Bytes &pdu)
{
    const uint16_t address = wordAt(pdu, 1), value = wordAt(pdu, 3);
    // A coil write may carry only FF00 for on or 0000 for off; a register write takes any value.
    if (pdu.size() != 5 || (pdu[0] == 0x05 && value != 0xFF00 && value != 0x0000))
        return exception(pdu[0], 3);
    if (pdu[0] == 0x05 ? !defined(u.coils, address, 1) : !defined(u.holdingRegisters, address, 1))
        return exception(pdu[0], 2);
    if (pdu[0] == 0x05)
        u.coils[address] = value == 0xFF00;
    else
        u.holdingRegisters[address] = value;
    // The reply to a single write is the request itself.
    return pdu;
}

Bytes writeCoils(UnitImage &u, const Bytes &pdu)
{
    const unsigned start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    // The size test must stay first, as pdu[5] exists only from six bytes on. The byte count has
    // to agree both with the number of coils and with the data that follows.
    if (pdu.size() < 6 || count < 1 || count > 1968 || pdu[5] != (count + 7) / 8 ||
        pdu.size() != 6u + pdu[5])
        return exception(pdu[0], 3);
    if (!defined(u.coils, start, count))
        return exception(pdu[0], 2);
    for (unsigned i = 0; i < count; ++i)
        u.coils[uint16_t(start + i)] = (pdu[6 + i / 8] >> (i % 8)) & 1;
    // A multiple write is confirmed with its function, start and count, without the data.
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

Bytes writeRegisters(UnitImage &u, const Bytes &pdu)
{
    const unsigned start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    // 123 registers make 246 data bytes. Functions 6A and B0 obey the same rules as 10, and their
    // reply keeps their own function because it is copied from the request.
    if (pdu.size() < 6 || count < 1 || count > 123 || pdu[5] != count * 2 ||
        pdu.size() != 6u + pdu[5])
        return exception(pdu[0], 3);
    if (!defined(u.holdingRegisters, start, count))
        return exception(pdu[0], 2);
    for (unsigned i = 0; i < count; ++i)
        u.holdingRegisters[uint16_t(start + i)] = wordAt(pdu, 6 + 2 * i);
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

// A write or read at the address of a record window; false for any other request.
bool windowRequest(UnitImage &u, const Bytes &pdu, Bytes &reply)
{
    if (pdu.size() < 5 || (pdu[0] != 0x03 && pdu[0] != 0x10))
        return false;
    const auto found = u.windows.find(wordAt(pdu, 1));
    if (found == u.windows.end())
        return false;
    RecordWindow &w = found->second;
    const unsigned count = wordAt(pdu, 3);
    if (pdu[0] == 0x10) {
        // A position write is exactly four registers: six leading bytes plus eight of data make
        // 14.
        if (count != 4 || pdu.size() != 14 || pdu[5] != 8) {
            reply = exception(pdu[0], 3);
            return true;
        }
        // Log and record count sit in the high bytes of the first two words, whose low bytes are
        // ignored; the last two words form a 32-bit offset, high word first.
        w.log = pdu[6];
        w.count = pdu[8];
        w.offset = uint32_t(wordAt(pdu, 10)) << 16 | wordAt(pdu, 12);
        reply = Bytes(pdu.begin(), pdu.begin() + 5);
        return true;
    }
    // At least four registers must be asked for, since the window starts with a four-word header.
    if (pdu.size() != 5 || count < 4 || count > 125) {
        reply = exception(pdu[0], 3);
        return true;
    }
    const auto &records = w.logs[w.log];
    // The second header word is a placeholder until the number of records sent is known.
    std::vector<uint16_t> words = {uint16_t(w.log << 8), 0, uint16_t(w.offset >> 16),
                                   uint16_t(w.offset)};
    int sent = 0;
    // An offset at or past the end sends no records. The offset is not moved by the read, so
    // repeating it returns the same records.
    for (size_t r = w.offset; r < records.size() && sent < w.count; ++r, ++sent)
        words.insert(words.end(), records[r].begin(), records[r].end());
    // The count goes into the high byte: three records give 0300.
    words[1] = uint16_t(sent << 8);
    words.resize(count, 0);
    reply = {pdu[0], uint8_t(count * 2)};
    for (uint16_t v : words) {
        reply.push_back(uint8_t(v >> 8));
        reply.push_back(uint8_t(v));
    }
    return true;
}

Bytes registersReply(uint8_t function, const std::vector<uint16_t> &words)
{
    Bytes reply{function, uint8_t(words.size() * 2)};
    for (uint16_t v : words) {
        reply.push_back(uint8_t(v >> 8));
        reply.push_back(uint8_t(v));
    }
    return reply;
}

// The event log's window selection, window, pointer and clearing; false for any other request
// (and for every request to a unit without an event log).
bool eventRequest(UnitImage &u, const Bytes &pdu, Bytes &reply)
{
    const uint16_t selector = 0x8CFE, window = 0x8CFD, clear = 0x800F;
    EventLog &log = u.events;
    if (!log.present || pdu.size() < 5)
        return false;
    const uint16_t start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    if (pdu[0] == 0x10 && (start == selector || start == clear)) {
        // Selecting the window takes two words, clearing takes one, and the length and byte count
        // must agree with that.
        if (pdu.size() != 6u + 2 * count || pdu[5] != 2 * count
            || count != (start == selector ? 2 : 1)) {
            reply = exception(pdu[0], 3);
            return true;
        }
        if (start == selector) {
            log.first = wordAt(pdu, 6);
            // Only the value 55 clears the log; any other value is confirmed without effect.
            log.count = wordAt(pdu, 8);
        } else if (wordAt(pdu, 6) == 0x55) {
            log.records.clear();
        }
        reply = Bytes(pdu.begin(), pdu.begin() + 5);
        return true;
    }
    if (pdu[0] != 0x03 || start != window)
        return false;
    const int newest = int(log.records.size());
    // One register asks just for the number of records; 83 asks for the whole window, three header
    // words and 80 for records.
    if (pdu.size() != 5 || (count != 1 && count != 83)) {
        reply = exception(pdu[0], 3);
        return true;
    }
    std::vector<uint16_t> words = {uint16_t(newest)};
    if (count == 83) {
        words.push_back(uint16_t(log.first));
        words.push_back(0);
        int sent = 0;
        // Records are numbered from 1, so a first of 0 sends none. With five records, first 3 and
        // count 10, records 3, 4 and 5 go out and words[2] becomes 3.
        for (int r = log.first; r >= 1 && r <= newest && sent < log.count && sent < 10; ++r, ++sent)
            words.insert(words.end(), log.records[size_t(r - 1)].begin(), log.records[size_t(r - 1)].end());
        words[2] = uint16_t(sent);
        words.resize(83, 0);
    }
    reply = registersReply(pdu[0], words);
    return true;
}

const int StatusGood = 11;
const int StatusMissing = 12;

// The writes both waveform maps share: capture now, clear the log; and the legacy selector and
// the paged window position.
bool waveWrite(WaveLog &log, uint16_t start, uint16_t count, const Bytes &pdu, Bytes &reply)
{
    const uint16_t captureNow = 0x8000, clear = 0x800E, selector = 0x801F, window = 0x8E00;
    const uint16_t words = start == window ? 2 : 1;
    // The selector exists only on the legacy map and the window only on the paged one; elsewhere
    // those addresses are passed on to the next handler.
    if (start != captureNow && start != clear && !(log.map == WaveLog::Legacy && start == selector)
        && !(log.map == WaveLog::Paged && start == window))
        return false;
    if (count != words || pdu.size() != 6u + 2 * count || pdu[5] != 2 * count) {
        reply = exception(pdu[0], 3);
        return true;
    }
    const uint16_t value = wordAt(pdu, 6);
    // A capture needs AA and a clear needs 55; with another value the write is confirmed but
    // changes nothing.
    if (start == captureNow && value == 0xAA)
        log.headers.push_back({2026, 12, 15, 1, 2, 3, 0, 1, 0, 0, 0, 0, 0, 0});
    else if (start == clear && value == 0x55)
        log.headers.clear();
    else if (start == selector)
        log.selected = value;
    else if (start == window) {
        log.record = value;
        log.packet = wordAt(pdu, 8);
    }
    reply = Bytes(pdu.begin(), pdu.begin() + 5);
    return true;
}

// known tells the caller whether start and count matched one of the legacy reads, so an empty
// result is not mistaken for an answer.
std::vector<uint16_t> legacyRead(const WaveLog &log, uint16_t start, uint16_t count, bool &known)
{
    const int newest = int(log.headers.size());
    known = true;
    if (start == 0x801E && (count == 1 || count == 18)) {
        std::vector<uint16_t> words = {uint16_t(newest)};
        if (count == 18) {
            words.push_back(uint16_t(log.selected));
            // A selection outside 1 to newest leaves the header words at zero.
            if (log.selected >= 1 && log.selected <= newest)
                words.insert(words.end(), log.headers[size_t(log.selected - 1)].begin(),
                             log.headers[size_t(log.selected - 1)].end());
            words.resize(18, 0);
        }
        return words;
    }
    // Samples are read in 48 blocks of 64 from 8030 on, and only at block starts. Start 8070 gives
    // offset 64, so it returns samples 64 to 127.
    const int offset = int(start) - 0x8030;
    if (count == 64 && offset >= 0 && offset % 64 == 0 && offset / 64 < 48) {
        std::vector<uint16_t> words;
        for (int j = 0; j < 64; ++j)
            words.push_back(uint16_t(waveSample(log.selected, offset + j)));
        return words;
    }
    known = false;
    return {};
}

// The window as it stands, then moved on.
std::vector<uint16_t> pagedWindow(WaveLog &log)
{
    const int newest = int(log.headers.size());
    // Packet 0 lists headers, packet 1 holds one header, and packets 2 to 121 carry the samples in
    // blocks of 64.
    const bool there = log.record >= 1 && log.record <= newest && log.packet >= 0 && log.packet <= 121;
    std::vector<uint16_t> words = {uint16_t(log.record), uint16_t(log.packet),
                                   uint16_t(there ? StatusGood : StatusMissing), uint16_t(newest)};
    if (there && log.packet == 0) {
        // Four headers padded to 16 words each fill the 64 data words; those past the newest
        // record stay zero.
        for (int r = log.record; r < log.record + 4; ++r) {
            std::vector<uint16_t> entry(16, 0);
            if (r <= newest)
                std::copy(log.headers[size_t(r - 1)].begin(), log.headers[size_t(r - 1)].end(), entry.begin());
            words.insert(words.end(), entry.begin(), entry.end());
        }
    } else if (there && log.packet == 1) {
        words.insert(words.end(), log.headers[size_t(log.record - 1)].begin(),
                     log.headers[size_t(log.record - 1)].end());
    } else if (there) {
        // Sample blocks start at packet 2, so packet 5 carries samples 192 to 255.
        for (int j = 0; j < 64; ++j)
            words.push_back(uint16_t(waveSample(log.record, 64 * (log.packet - 2) + j)));
    }
    words.resize(68, 0);
    // The position moves even when the record was missing. Listing steps four records on and stays
    // at packet 0; otherwise the next packet of the same record follows.
    if (log.packet == 0)
        log.record += 4;
    else
        ++log.packet;
    return words;
}

// The waveform log of either map; false for any other request (and for every request to a
// unit without a waveform log).
bool waveRequest(UnitImage &u, const Bytes &pdu, Bytes &reply)
{
    WaveLog &log = u.waves;
    if (log.map == WaveLog::None || pdu.size() < 5)
        return false;
    const uint16_t start = wordAt(pdu, 1), count = wordAt(pdu, 3);
    if (pdu[0] == 0x10)
        return waveWrite(log, start, count, pdu, reply);
    if (pdu[0] != 0x03 || pdu.size() != 5)
        return false;
    if (log.map == WaveLog::Legacy) {
        bool known = false;
        const std::vector<uint16_t> words = legacyRead(log, start, count, known);
        if (known)
            reply = registersReply(pdu[0], words);
        return known;
    }
    // This short read covers the addresses of the window's status and newest words, and leaves the
    // position alone.
    if (start == 0x8E02 && count == 2) {
        reply = registersReply(pdu[0], {uint16_t(StatusGood), uint16_t(log.headers.size())});
        return true;
    }
    if (start == 0x8E00 && count == 68) {
        reply = registersReply(pdu[0], pagedWindow(log));
        return true;
    }
    return false;
}

// The window of a log read by record number: its records from the start, the status byte
// telling how many (or why none).
std::vector<uint16_t> numberedWindow(NumberedLog &log)
{
    // log.first is the number of records[0]: with first 100 and five records, newest is 105.
    const uint32_t newest = log.first + uint32_t(log.records.size());   // one past
    int status = 0;
    std::vector<uint16_t> records;
    // The order decides which answer wins: a status set on the log, then a skipped number, then
    // one older than the first record.
    if (log.status != 0)
        status = log.status;
    else if (std::find(log.skips.begin(), log.skips.end(), log.start) != log.skips.end())
        status = 255;
    else if (log.start < log.first)
        status = 253;
    else {
        // On a normal read status counts the records sent, so a start at or past newest gives 0.
        for (uint32_t r = log.start; r < newest && status < log.perRead; ++r, ++status)
            records.insert(records.end(), log.records[r - log.first].begin(), log.records[r - log.first].end());
    }
    std::vector<uint16_t> words = {0, uint16_t(log.start >> 16), uint16_t(log.start),
                                   uint16_t(log.perRead << 8 | status)};
    words.insert(words.end(), records.begin(), records.end());
    words.resize(124, 0);
    // A status of 253 or more leaves start in place, so the next read asks for the same record; a
    // lower one moves start on by that many.
    if (status != 255 && status < 253)
        log.start += uint32_t(status);
    return words;
}

bool numberedRequest(UnitImage &u, const Bytes &pdu, Bytes &reply)
{
    NumberedLog &log = u.numbered;
    if (!log.present || pdu.size() < 5 || wordAt(pdu, 1) != log.address)
        return false;
    const unsigned count = wordAt(pdu, 3);
    if (pdu[0] == 0x10) {
        if (count != 4 || pdu.size() != 14 || pdu[5] != 8) {
            reply = exception(pdu[0], 3);
            return true;
        }
        // The first data word is ignored; the next two give the 32-bit record number, and the high
        // byte of the last gives the records per read.
        log.start = uint32_t(wordAt(pdu, 8)) << 16 | wordAt(pdu, 10);
        log.perRead = pdu[12];
        reply = Bytes(pdu.begin(), pdu.begin() + 5);
        return true;
    }
    if (pdu[0] != 0x03)
        return false;
    if (pdu.size() != 5 || count != 124) {
        reply = exception(pdu[0], 3);
        return true;
    }
    reply = registersReply(pdu[0], numberedWindow(log));
    return true;
}

}  // namespace

Bytes handlePdu(UnitImage &unit, const Bytes &pdu)
{
    if (pdu.empty())
        return {};
    Bytes windowReply;
    // The log handlers come first because their addresses need not exist in the register tables,
    // where a plain read would end in exception 2. The first handler to return true ends the
    // search, and only that one has filled windowReply.
    if (eventRequest(unit, pdu, windowReply) || waveRequest(unit, pdu, windowReply)
        || windowRequest(unit, pdu, windowReply) || numberedRequest(unit, pdu, windowReply))
        return windowReply;
    // Five bytes hold the function and two words, the least that the table handlers read before
    // checking lengths themselves.
    const bool sized = pdu.size() >= 5;
    switch (pdu[0]) {
    case 0x01:
        return sized ? readBits(unit.coils, pdu) : exception(pdu[0], 3);
    case 0x02:
        return sized ? readBits(unit.discreteInputs, pdu) : exception(pdu[0], 3);
    case 0x03:
    case 0x04:
        if (!sized)
            return exception(pdu[0], 3);
        // This has to run before the table is read, so that the reply carries any values it
        // changes.
        redrawVaried(unit, pdu[0] == 0x04);
        return readRegisters(pdu[0] == 0x04 ? unit.inputRegisters : unit.holdingRegisters, pdu);
    case 0x05:
    case 0x06:
        return sized ? writeSingle(unit, pdu) : exception(pdu[0], 3);
    case 0x0F:
        return sized ? writeCoils(unit, pdu) : exception(pdu[0], 3);
    case 0x10:
    case 0x6A:
    case 0xB0:
        return sized ? writeRegisters(unit, pdu) : exception(pdu[0], 3);
    default:
        return exception(pdu[0], 1);
    }
}
