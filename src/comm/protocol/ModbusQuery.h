#pragma once

#include "comm/protocol/ModbusTypes.h"

#include <QString>

// Request texts ("01,03,01,30,00,24": two hex digits per byte, one separator character after
// each pair) and the rules that turn them into request bytes and the lengths of the awaited
// responses. The parsers fill RequestBytes, RequestLength, NormalLength, ExceptionLength and
// Broadcast of the record and leave everything else alone; on an invalid text they return
// false and the record may be partly filled.
namespace ModbusQuery {

// The bytes of a text; false when a pair is not two hex digits or fewer than two bytes result.
bool TextToBytes(const QString &Text, TProtocolVersion Version, QByteArray &Bytes);

// Serial master, pvGB19582_2008. Lengths include the CRC.
bool ParseQuery(const QString &Text, TModbusRequest &Request);
// Serial master, pvOldFormat. Lengths include the CRC; ExceptionLength is 0.
bool ParseQueryOld(const QString &Text, TModbusRequest &Request);
// TCP master, either version. Lengths include the MBAP header; RequestBytes holds the request
// without its header (the frame builder puts the header in front).
bool ParseQueryTcp(const QString &Text, TProtocolVersion Version, TModbusRequest &Request);

}  // namespace ModbusQuery
