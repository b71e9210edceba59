#pragma once

// Request lists of the writer tests: each request as "W1000x4" (a function-10 write) or
// "R1000x45" (a read-back), the words every write carries by register, and a register image
// that answers a window's read-backs.
#include "WriterRequests.h"

namespace TesmoTest {

using WriterTest::Differences;
using WriterTest::RegisterImage;
using WriterTest::RequestShapes;
using WriterTest::TextWords;
using WriterTest::WrittenWords;

}  // namespace TesmoTest
