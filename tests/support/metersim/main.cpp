// metersim: Modbus meters for wire tests.
//
//   metersim --tcp [--port N] --image FILE [--log FILE] [--control FILE] [--fault SPEC]
//   metersim --rtu DEVICE [--baud N] [--parity N|E|O] [--stop 1|2] --image FILE ...
//
// TCP listens on 127.0.0.1 on port N (a free one without --port) and prints "PORT <n>"; RTU
// opens DEVICE (one end of
// a pty pair) and prints "READY". Every received request frame goes to the log as one line of
// hex bytes ("01 03 10 00 00 02 C0 CB"; TCP frames with their MBAP header).
//
// Image language (image file, control file, one command per line, "#" starts a comment):
//   unit 5                          following lines fill unit 5 (1 without a unit line)
//   hr 0x1000 = 1 2 0x00FF -1       holding registers from 0x1000; also: ir, coil, di
//   hr 0x2000 = 0*64 float:230.5 long:70000     "*N" repeats; float/long give two words,
//                                               high word first
//   record 0x6000 = 0 1 2 3 ...     appends a record (words 1 2 3 ...) to log 0 of the
//                                   record window at 0x6000 (see RecordWindow in SimState.h)
//   event = 0x1801 0x0A0B 0x0C0D 5 3 230 90 12
//                                   appends a record to the unit's event log, numbered from 1
//                                   ("event" alone: an empty log; see EventLog in SimState.h)
//   wave legacy | wave paged        the unit's waveform log on that register map, empty
//   wave = 2026 12 14 10 30 5 250 1 0 0 0 0 0 0
//                                   appends a capture with that header (see WaveLog in
//                                   SimState.h, which also gives the samples it makes up)
//   numbered log 0x0600 first 11    the unit's log read by record number at 0x0600, empty, its
//                                   records numbered from 11 (see NumberedLog in SimState.h)
//   numbered = 0x1805 0x0607 0x0800 1 2     appends a record to it
//   numbered skip 15                a window starting at record 15 answers status 255
//   numbered status 254             every window answers status 254 (253 likewise; 0: normal)
//   vary hr 0x4000 = float:50~0.05 float:230~3*3 100~5
//                                   values that every read of the table (hr or ir) draws anew,
//                                   uniformly within the spread of their base: floats (two
//                                   words) or words; the image holds the bases until then
//   address-register 0x1001         a write covering this register of the unit moves the unit
//                                   to the address written (1..247), after its answer
//   fault exception 2 [times N] [unit U]        answer with exception code 2
//   fault delay 1500 ...                        answer 1500 ms late
//   fault wrong-unit [U] ...                    answer from unit U (default: the next one)
//   fault bad-crc ...                           (RTU) answer with a broken CRC
//   fault short [KEEP] ...                      send only KEEP bytes (default: 3 fewer)
//   fault close ...                             (TCP) drop the connection, no answer
//   fault mismatch ...                          a well-formed answer whose byte after the
//                                               function code is off by one
//   fault silent ...                            neither carry out nor answer (the meter is
//                                               off the line)
//   fault silent after-writes 1 [unit U]        any fault: it begins once that many writes
//                                               (functions 05, 06, 0F, 10) were answered
//   fault none                                  answer normally again
// Only defined addresses exist: a request touching any other gets exception 02. A unit that is
// not in the image does not answer. The control file is applied again whenever its content
// has changed, checked before each request is answered.

#include "SimLinks.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options
{
    bool tcp = false;
    std::string device, image, log, control;
    std::vector<std::string> faults;
    int port = 0;
    int baud = 19200;
    char parity = 'N';
    int stopBits = 1;
};

bool parseOptions(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--tcp")
            o.tcp = true;
        else if (a == "--rtu" && hasValue)
            o.device = argv[++i];
        else if (a == "--port" && hasValue)
            o.port = std::atoi(argv[++i]);
        else if (a == "--image" && hasValue)
            o.image = argv[++i];
        else if (a == "--log" && hasValue)
            o.log = argv[++i];
        else if (a == "--control" && hasValue)
            o.control = argv[++i];
        else if (a == "--fault" && hasValue)
            o.faults.push_back(argv[++i]);
        else if (a == "--baud" && hasValue)
            o.baud = std::atoi(argv[++i]);
        else if (a == "--parity" && hasValue)
            o.parity = argv[++i][0];
        else if (a == "--stop" && hasValue)
            o.stopBits = std::atoi(argv[++i]);
        else
            return false;
    }
    return o.tcp != !o.device.empty() && !o.image.empty();
}

bool loadState(const Options &o, SimState &state)
{
    std::ifstream in(o.image);
    if (!in) {
        std::cerr << "metersim: cannot read " << o.image << std::endl;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!state.apply(text.str(), error)) {
        std::cerr << "metersim: " << o.image << " " << error << std::endl;
        return false;
    }
    for (const std::string &f : o.faults) {
        if (!state.apply("fault " + f, error)) {
            std::cerr << "metersim: --fault " << error << std::endl;
            return false;
        }
    }
    return true;
}

int serveTcp(SimServer &server, int port)
{
    modbus_t *ctx = modbus_new_tcp("127.0.0.1", port);
    const int fd = ctx ? modbus_tcp_listen(ctx, 8) : -1;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        std::cerr << "metersim: cannot listen: " << modbus_strerror(errno) << std::endl;
        return 1;
    }
    std::cout << "PORT " << ntohs(address.sin_port) << std::endl;
    return runTcp(server, fd);
}

int serveRtu(SimServer &server, const Options &o)
{
    modbus_t *ctx = modbus_new_rtu(o.device.c_str(), o.baud, o.parity, 8, o.stopBits);
    if (!ctx || modbus_connect(ctx) != 0) {
        std::cerr << "metersim: cannot open " << o.device << ": " << modbus_strerror(errno)
                  << std::endl;
        return 1;
    }
    std::cout << "READY" << std::endl;
    return runRtu(server, ctx);
}

}  // namespace

int main(int argc, char **argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);   // never outlive the test that started it
    ::signal(SIGPIPE, SIG_IGN);
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << "usage: metersim (--tcp [--port N] | --rtu DEVICE) --image FILE [--log FILE]"
                     " [--control FILE] [--fault SPEC] [--baud N] [--parity N|E|O] [--stop 1|2]"
                  << std::endl;
        return 2;
    }
    SimState state;
    if (!loadState(o, state))
        return 2;
    std::FILE *log = o.log.empty() ? nullptr : std::fopen(o.log.c_str(), "a");
    if (!o.log.empty() && !log) {
        std::cerr << "metersim: cannot write " << o.log << std::endl;
        return 2;
    }
    SimServer server(state, log, o.control);
    return o.tcp ? serveTcp(server, o.port) : serveRtu(server, o);
}
