#pragma once

#include <cstdint>
#include <istream>
#include <random>
#include <map>
#include <string>
#include <vector>

// Logged records read through a window: a write of 4 registers at the window's address names
// the log (high byte of the first), the records wanted (high byte of the second) and the first
// record's offset (32 bits, high word first); a read there returns that header, with the
// records the log has in the window, then the records, padded with zeros.
struct RecordWindow
{
    std::map<int, std::vector<std::vector<uint16_t>>> logs;   // log index -> records in order
    int log = 0;
    int count = 0;
    uint32_t offset = 0;
};

// The event log of a power-quality meter: records of 8 words numbered 1..newest, oldest first.
// A write of two registers at 0x8CFE selects a window (first record, count); a read of one
// register at 0x8CFD answers the newest record number, a read of 83 the window: newest, first,
// the number of records given (those of the window that exist, at most 10), then the records,
// padded with zeros. A write of 0x55 at 0x800F clears the log.
struct EventLog
{
    bool present = false;
    std::vector<std::vector<uint16_t>> records;
    int first = 1;
    int count = 0;
};

// The waveform log of a power-quality meter, on one of its two register maps. Captures are
// numbered 1..newest; each has a header of 14 words (year, month, day, hour, minute, second,
// ms, manual flag, the three digital-input trigger words, sag, swell, over-current) and
// 12 segments of samples that the simulator makes up: raw sample k (counted over the whole
// capture) of capture r is waveSample(r, k).
// Legacy map: a read of 0x801E answers the newest record number (1 register) or that, the
// selected record and its header, padded to 18; a write at 0x801F selects a record; a read of 64
// registers at 0x8030 + 64 i answers samples 64 i .. 64 i + 63 of the selected record.
// Paged map: a read of 0x8E02 answers status 11 and the newest record number; a write of two
// registers at 0x8E00 positions the window (record, packet); a read of 68 there answers
// record, packet, status, newest and 64 data words, then moves the window on, a list window
// (packet 0) by four records, any other by one packet. Packet 0 holds four list records of 16
// words (the header, padded), packet 1 the header, packets 2..121 samples 64 (p - 2) onwards.
// A window on a record that is not there answers status 12 and zeros.
// Both: 0xAA written at 0x8000 appends a manual capture; 0x55 written at 0x800E clears the log.
struct WaveLog
{
    enum Map { None, Legacy, Paged };
    Map map = None;
    std::vector<std::vector<uint16_t>> headers;
    int selected = 1;
    int record = 1;
    int packet = 0;
};

int16_t waveSample(int record, int index);

// A log read by record number through a window of its own: a write of 4 registers at its
// address (0, the start record as 32 bits, records per read in the high byte, 0) places the
// window; a read of 124 registers there answers 0, the start record (32 bits), the records per
// read in the high byte and the status n in the low byte, then the n records from the start
// (padded with zeros), and moves the window on by n. Records are numbered from first, oldest
// first; past the newest n is 0, before the first 253. Switches: a window starting at a record
// marked to skip answers 255 and stays; a status set answers every window with it (0: normal).
// (RecordWindow counts records by offset and names a log; this one does neither.)
struct NumberedLog
{
    bool present = false;
    uint16_t address = 0x0600;
    uint32_t first = 1;
    std::vector<std::vector<uint16_t>> records;
    std::vector<uint32_t> skips;
    int status = 0;
    uint32_t start = 1;
    int perRead = 0;
};

// A register value that every read of its table draws anew, uniformly within spread of base:
// a float (two words, high word first) or a word (rounded, kept within 0..65535).
struct VariedValue
{
    bool input = false;   // an input register; else a holding register
    uint16_t address = 0;
    bool isFloat = false;
    double base = 0;
    double spread = 0;
};

// What the simulated meters hold: per unit address four tables of defined addresses and the
// record windows, plus the fault switch that bends the next replies.
struct UnitImage
{
    std::map<uint16_t, bool> coils;
    std::map<uint16_t, bool> discreteInputs;
    std::map<uint16_t, uint16_t> holdingRegisters;
    std::map<uint16_t, uint16_t> inputRegisters;
    std::map<uint16_t, RecordWindow> windows;   // by window address
    EventLog events;
    WaveLog waves;
    NumberedLog numbered;
    int addressRegister = -1;   // a holding register whose write moves the unit; -1: none
    std::vector<VariedValue> varied;
    std::minstd_rand variation{12345};   // the same readings in every run
};

// Draws the unit's varied values of one table (input or holding registers) anew.
void redrawVaried(UnitImage &unit, bool input);

struct Fault
{
    enum Kind { None, Exception, Delay, WrongUnit, BadCrc, Short, Close, Mismatch, Silent };
    Kind kind = None;
    int arg = -1;     // exception code, delay in ms, answering unit, bytes kept; -1: default
    int times = -1;   // requests it still applies to; -1: all
    int unit = -1;    // applies only to requests for this unit; -1: any
    int afterWrites = 0;   // writes still answered normally before it applies
};

class SimState
{
public:
    // Applies lines of the image language (see main.cpp). On a bad line nothing after it is
    // applied and error names the line.
    bool apply(const std::string &text, std::string &error);

    // The fault for one request (its function code) to a known unit; counts it down.
    Fault takeFault(int unit, int function);

    std::map<int, UnitImage> units;
    Fault fault;

private:
    bool applyLine(const std::string &line, int &unit, std::string &error);
    bool applyFault(const std::string &rest, std::string &error);
    bool applyEvent(std::istream &in, int unit, std::string &error);
    bool applyWave(std::istream &in, int unit, std::string &error);
    bool applyNumbered(std::istream &in, int unit, std::string &error);
    bool applyVary(std::istream &in, int unit, std::string &error);
};
