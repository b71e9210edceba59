#pragma once

#include "SimState.h"

#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Answers one request PDU (function code and data) from a unit's image: the reply PDU, or an
// exception PDU (01 unknown function, 02 an address outside the image, 03 a malformed request).
// Writes change the image. 0x6A and 0xB0 are block writes laid out and answered like 0x10.
Bytes handlePdu(UnitImage &unit, const Bytes &pdu);
