/*
 * Turns the line-based image language into the registers, logs and fault switch that the simulated
 * meters answer from. Text is split into lines, the first word of a line picks a handler, and
 * value tokens are expanded into 16-bit words before they go into a table or log. Lines add to the
 * state already there, so a text applied later overwrites registers but appends records. On the
 * answering side, a request takes its fault from the one shared switch, which counts itself down,
 * while varied registers are redrawn from a generator kept in each unit.
 */
#include "SimState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Accepts the text only if strtoll consumes it to the end, so "12a" fails. Base 16 needs the 0x
// prefix and at least one more character; a leading zero does not mean octal, so "010" is 10. On
// failure out may already have been overwritten.
bool parseInt(const std::string &text, long long &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    out = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    return end && *end == '\0';
}

// A token's value and its repeat count ("VALUE*N"; 1 without a star).
bool splitRepeat(const std::string &token, std::string &value, long long &repeat)
{
    value = token;
    repeat = 1;
    const size_t star = token.rfind('*');
    if (star == std::string::npos)
        return true;
    value = token.substr(0, star);
    // The cap equals the number of register addresses, which bounds what one token can expand to
    // before any table range is checked. "0*64" gives value "0" and repeat 64; "0*0" is refused.
    return parseInt(token.substr(star + 1), repeat) && repeat >= 1 && repeat <= 65536;
}

// One value token: a number, "float:X" or "long:X" (two words, high word first), each
// optionally repeated with "*N".
bool parseWords(const std::string &token, std::vector<uint16_t> &out)
{
    std::string value;
    long long repeat = 1;
    if (!splitRepeat(token, value, repeat))
        return false;
    // Collected apart from out, so a bad token adds nothing to the caller's list.
    std::vector<uint16_t> words;
    if (value.rfind("float:", 0) == 0) {
        char *end = nullptr;
        const float f = std::strtof(value.c_str() + 6, &end);
        if (!end || *end != '\0')
            return false;
        // Copies the bit pattern instead of converting the number: 230.5 is 0x43668000 and becomes
        // the words 0x4366 and 0x8000.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        words = {uint16_t(bits >> 16), uint16_t(bits)};
    } else if (value.rfind("long:", 0) == 0) {
        long long v;
        // The range covers both signed and unsigned 32-bit values, so -1 and 4294967295 give the
        // same two words. 70000 is 0x00011170 and becomes 0x0001, 0x1170.
        if (!parseInt(value.substr(5), v) || v < -2147483648LL || v > 4294967295LL)
            return false;
        words = {uint16_t(uint32_t(v) >> 16), uint16_t(uint32_t(v))};
    } else {
        long long v;
        if (!parseInt(value, v) || v < -32768 || v > 65535)
            return false;
        words = {uint16_t(v)};
    }
    // Repeats the whole value, not single words: "float:1*3" appends six words.
    for (long long i = 0; i < repeat; ++i)
        out.insert(out.end(), words.begin(), words.end());
    return true;
}

// Puts the values at consecutive addresses, overwriting what is defined there. The range is
// checked first, so a block running past 65535 changes nothing instead of wrapping round to
// address 0. With bits set, a value above 1 stops the loop, and the values before it are already
// stored. An empty list succeeds and defines nothing.
template <typename T>
bool store(std::map<uint16_t, T> &table, long long start, const std::vector<uint16_t> &values,
           bool bits)
{
    if (start < 0 || start + static_cast<long long>(values.size()) > 65536)
        return false;
    for (size_t i = 0; i < values.size(); ++i) {
        if (bits && values[i] > 1)
            return false;
        table[uint16_t(start + static_cast<long long>(i))] = T(values[i]);
    }
    return true;
}

}  // namespace

// The current unit starts at 1 in each call and is not carried over from an earlier text. Lines
// before a bad one stay applied.
bool SimState::apply(const std::string &text, std::string &error)
{
    std::istringstream lines(text);
    std::string line;
    int unit = 1;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
        // Cut before the line is split into words, so a line holding only a comment counts as
        // blank; it still advances the line number used in errors.
        if (hash != std::string::npos)
            line.erase(hash);
        if (!applyLine(line, unit, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

// Handles one line whose comment is already removed. The unit parameter is both input and output:
// a "unit" line changes it for the lines that follow.
bool SimState::applyLine(const std::string &line, int &unit, std::string &error)
{
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
        return true;
    if (word == "fault") {
        // The fault belongs to the whole state, not to the current unit; only a "unit" word inside
        // the fault line narrows it.
        std::string rest;
        std::getline(in, rest);
        return applyFault(rest, error);
    }
    if (word == "unit") {
        long long u;
        std::string text;
        // Address 0 is refused because the server treats it as broadcast.
        if (!(in >> text) || !parseInt(text, u) || u < 1 || u > 255) {
            error = "unit needs an address 1..255";
            return false;
        }
        unit = int(u);
        // The lookup alone creates the unit, so one without any registers still counts as present
        // when a request arrives.
        units[unit];
        return true;
    }
    if (word == "address-register") {
        long long address;
        std::string text;
        if (!(in >> text) || !parseInt(text, address) || address < 0 || address > 0xFFFF) {
            error = "address-register needs a register 0..65535";
            return false;
        }
        units[unit].addressRegister = int(address);
        return true;
    }
    if (word == "event")
        return applyEvent(in, unit, error);
    if (word == "wave")
        return applyWave(in, unit, error);
    if (word == "numbered")
        return applyNumbered(in, unit, error);
    if (word == "vary")
        return applyVary(in, unit, error);
    std::string addressText, equals, token;
    long long address;
    if (!(in >> addressText >> equals) || !parseInt(addressText, address) || equals != "=") {
        error = "expected: " + word + " ADDRESS = VALUES";
        return false;
    }
    // All tokens are parsed before the image is touched, so a bad one leaves the tables as they
    // were.
    std::vector<uint16_t> values;
    while (in >> token) {
        if (!parseWords(token, values)) {
            error = "bad value '" + token + "'";
            return false;
        }
    }
    UnitImage &u = units[unit];
    bool ok = false;
    if (word == "record") {
        // The first value is the log index and the rest is the record, hence at least two: "record
        // 0x6000 = 0 1 2 3" appends 1 2 3 to log 0 of that window.
        ok = address >= 0 && address <= 0xFFFF && values.size() >= 2;
        if (ok)
            u.windows[uint16_t(address)].logs[values[0]].emplace_back(values.begin() + 1, values.end());
    } else if (word == "hr")
        ok = store(u.holdingRegisters, address, values, false);
    else if (word == "ir")
        ok = store(u.inputRegisters, address, values, false);
    else if (word == "coil")
        ok = store(u.coils, address, values, true);
    else if (word == "di")
        ok = store(u.discreteInputs, address, values, true);
    else {
        error = "unknown table '" + word + "'";
        return false;
    }
    if (!ok)
        error = "values out of range";
    return ok;
}

// "event = W0 .. W7": one more record of the unit's event log; "event" alone: an empty log.
bool SimState::applyEvent(std::istream &in, int unit, std::string &error)
{
    // The log is marked present before the rest is checked, so even a line that then fails leaves
    // an event log, possibly empty.
    EventLog &log = units[unit].events;
    log.present = true;
    std::string equals, token;
    if (!(in >> equals))
        return true;
    std::vector<uint16_t> values;
    while (in >> token) {
        if (!parseWords(token, values)) {
            error = "bad value '" + token + "'";
            return false;
        }
    }
    // The count is of words after expansion, so "0*8" passes, and a float counts as two.
    if (equals != "=" || values.size() != 8) {
        error = "expected: event = eight words";
        return false;
    }
    log.records.push_back(values);
    return true;
}

// "wave legacy" or "wave paged": the unit's waveform log on that map, empty; "wave = W0 .. W13":
// one more capture with that header.
bool SimState::applyWave(std::istream &in, int unit, std::string &error)
{
    WaveLog &log = units[unit].waves;
    std::string word, token;
    if (!(in >> word) || (word != "legacy" && word != "paged" && word != "=")) {
        error = "expected: wave legacy, wave paged or wave = fourteen words";
        return false;
    }
    if (word != "=") {
        log.map = word == "legacy" ? WaveLog::Legacy : WaveLog::Paged;
        log.headers.clear();
        return true;
    }
    std::vector<uint16_t> values;
    while (in >> token) {
        if (!parseWords(token, values)) {
            error = "bad value '" + token + "'";
            return false;
        }
    }
    // A capture needs a map chosen earlier, because an unset map gives the log no registers to
    // appear at.
    if (log.map == WaveLog::None || values.size() != 14) {
        error = "expected: wave = fourteen words, after wave legacy or wave paged";
        return false;
    }
    log.headers.push_back(values);
    return true;
}

// "numbered log ADDRESS first N": the unit's record-number log at ADDRESS, empty, numbered from
// N; "numbered = W ...": one more record; "numbered skip R": a window at record R answers 255;
// "numbered status S": every window answers status S (0: normal again).
bool SimState::applyNumbered(std::istream &in, int unit, std::string &error)
{
    NumberedLog &log = units[unit].numbered;
    std::string word, text, token;
    long long value = 0;
    if (!(in >> word)) {
        error = "expected: numbered log, =, skip or status";
        return false;
    }
    if (word == "log") {
        long long address = 0;
        std::string firstWord;
        if (!(in >> text >> firstWord >> token) || !parseInt(text, address) || address < 0
            || address > 0xFFFF || firstWord != "first" || !parseInt(token, value) || value < 0
            || value > 0xFFFFFFFFLL) {
            error = "expected: numbered log ADDRESS first N";
            return false;
        }
        // Starts from a fresh log, which drops earlier records, skips and status. The window then
        // begins at the first record until it is moved.
        log = NumberedLog();
        log.present = true;
        log.address = uint16_t(address);
        log.first = uint32_t(value);
        log.start = log.first;
        return true;
    }
    if (!log.present) {
        error = "numbered: no numbered log yet";
        return false;
    }
    if (word == "=") {
        std::vector<uint16_t> values;
        while (in >> token) {
            if (!parseWords(token, values)) {
                error = "bad value '" + token + "'";
                return false;
            }
        }
        // The record length is not checked here; even an empty record is appended.
        log.records.push_back(values);
        return true;
    }
    // Skips are 32-bit record numbers and add up; a status must fit one byte and replaces the one
    // before.
    if ((word == "skip" || word == "status") && in >> text && parseInt(text, value) && value >= 0
        && value <= (word == "status" ? 255 : 0xFFFFFFFFLL)) {
        if (word == "skip")
            log.skips.push_back(uint32_t(value));
        else
            log.status = int(value);
        return true;
    }
    error = "expected: numbered skip RECORD or numbered status 0..255";
    return false;
}

namespace {

// "BASE~SPREAD" or "float:BASE~SPREAD", optionally repeated with "*N".
bool parseVaried(const std::string &token, bool input, long long &address,
                 std::vector<VariedValue> &out)
{
    std::string value;
    long long repeat = 1;
    if (!splitRepeat(token, value, repeat))
        return false;
    VariedValue varied;
    varied.input = input;
    varied.isFloat = value.rfind("float:", 0) == 0;
    const char *text = value.c_str() + (varied.isFloat ? 6 : 0);
    char *end = nullptr;
    varied.base = std::strtod(text, &end);
    if (!end || *end != '~')
        return false;
    varied.spread = std::strtod(end + 1, &end);
    // The negated comparison also refuses a spread that is not a number, which a plain test for
    // less than zero would let through.
    if (!end || *end != '\0' || !std::isfinite(varied.base) || !(varied.spread >= 0))
        return false;
    const int size = varied.isFloat ? 2 : 1;
    // The address advances in the caller's variable, so the next token continues after this one.
    // "float:230~3*3" at 0x4000 takes 0x4000, 0x4002 and 0x4004 and leaves 0x4006.
    for (long long i = 0; i < repeat; ++i, address += size) {
        if (address < 0 || address + size > 65536)
            return false;
        varied.address = uint16_t(address);
        out.push_back(varied);
    }
    return true;
}

// Writes the value into the ordinary table, replacing whatever is there. Words are rounded and
// then clamped, so -2.4 becomes 0 instead of wrapping to a large number.
void storeVaried(UnitImage &unit, const VariedValue &varied, double value)
{
    auto &table = varied.input ? unit.inputRegisters : unit.holdingRegisters;
    if (varied.isFloat) {
        const float f = float(value);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        table[varied.address] = uint16_t(bits >> 16);
        table[uint16_t(varied.address + 1)] = uint16_t(bits);
    } else {
        table[varied.address] = uint16_t(std::clamp(std::lround(value), 0L, 65535L));
    }
}

}  // namespace

// "vary hr ADDRESS = float:50~0.05 230~3*3 ...": values (floats or words) that every read of
// the table draws anew around their base; the image holds the base until the first read.
bool SimState::applyVary(std::istream &in, int unit, std::string &error)
{
    std::string table, addressText, equals, token;
    long long address = 0;
    if (!(in >> table >> addressText >> equals) || (table != "hr" && table != "ir")
        || !parseInt(addressText, address) || equals != "=") {
        error = "expected: vary hr|ir ADDRESS = VALUES";
        return false;
    }
    std::vector<VariedValue> values;
    while (in >> token) {
        if (!parseVaried(token, table == "ir", address, values)) {
            error = "bad varied value '" + token + "'";
            return false;
        }
    }
    UnitImage &u = units[unit];
    for (const VariedValue &varied : values) {
        // Storing the base defines the addresses in the table at once. Entries are appended, so if
        // two cover the same address, the later one wins at each redraw.
        storeVaried(u, varied, varied.base);
        u.varied.push_back(varied);
    }
    return true;
}

// Redraws all varied values of the table, whichever addresses are wanted. Each takes its draw from
// the unit's own generator, so the readings depend on the order of redraws and of the "vary"
// lines. A base of 50 with spread 0.05 stays between 49.95 and 50.05.
void redrawVaried(UnitImage &unit, bool input)
{
    std::uniform_real_distribution<double> offset(-1.0, 1.0);
    for (const VariedValue &varied : unit.varied) {
        if (varied.input == input)
            storeVaried(unit, varied, varied.base + varied.spread * offset(unit.variation));
    }
}

// A repeatable sawtooth within -2000..2000 that differs between records. For record 1, index 0
// gives 101 - 2000 = -1899 and index 105 gives 1986; index 106 wraps to 22 - 2000 = -1978.
int16_t waveSample(int record, int index)
{
    return int16_t((index * 37 + record * 101) % 4001 - 2000);
}

// Builds a new fault from defaults and replaces the old one only if the whole line is good. A bare
// number is the argument, and a keyword takes the number after it: "exception 2 times 3" sets arg
// 2 and times 3.
bool SimState::applyFault(const std::string &rest, std::string &error)
{
    static const std::map<std::string, Fault::Kind> kinds = {
        {"none", Fault::None},        {"exception", Fault::Exception}, {"delay", Fault::Delay},
        {"wrong-unit", Fault::WrongUnit}, {"bad-crc", Fault::BadCrc},  {"short", Fault::Short},
        {"close", Fault::Close},      {"mismatch", Fault::Mismatch}, {"silent", Fault::Silent},
    };
    std::istringstream in(rest);
    std::string word;
    Fault f;
    if (!(in >> word) || !kinds.count(word)) {
        error = "fault needs none, exception, delay, wrong-unit, bad-crc, short, close, mismatch "
                "or silent";
        return false;
    }
    f.kind = kinds.at(word);
    while (in >> word) {
        long long v;
        int *target = &f.arg;
        if (word == "times" || word == "unit" || word == "after-writes") {
            target = word == "times" ? &f.times : word == "unit" ? &f.unit : &f.afterWrites;
            if (!(in >> word)) {
                error = "missing number";
                return false;
            }
        }
        // Negative numbers are refused, which keeps -1 free to mean "not given".
        if (!parseInt(word, v) || v < 0 || v > 1000000) {
            error = "bad number '" + word + "'";
            return false;
        }
        *target = int(v);
    }
    if ((f.kind == Fault::Exception || f.kind == Fault::Delay) && f.arg < 0) {
        error = "exception and delay need a number";
        return false;
    }
    // With times 0 the fault must be dropped here, since takeFault only counts down from positive
    // values and would apply it without end.
    fault = f.times == 0 ? Fault() : f;
    return true;
}

// Requests to other units neither receive the fault nor use it up.
Fault SimState::takeFault(int unit, int function)
{
    if (fault.kind == Fault::None || (fault.unit >= 0 && fault.unit != unit))
        return Fault();
    // While writes remain to be counted, reads pass without counting, and the write that brings
    // the count to 0 is itself still answered normally. With 1, the first write passes and the
    // next matching request gets the fault. The count drops before the write is carried out, so a
    // write that is then rejected counts too.
    if (fault.afterWrites > 0) {
        const bool write = function == 0x05 || function == 0x06 || function == 0x0F
            || function == 0x10;
        if (write)
            --fault.afterWrites;
        return Fault();
    }
    // Copied before the countdown, because the last use resets the switch and the caller still
    // needs the fault.
    const Fault now = fault;
    if (fault.times > 0 && --fault.times == 0)
        fault = Fault();
    return now;
}
