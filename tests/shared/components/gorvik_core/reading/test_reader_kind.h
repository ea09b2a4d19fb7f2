#pragma once

#include <QtGlobal>

// The kind of the test reading program's one read (test_reader_main.cpp).
constexpr quint32 testReaderKind = 100;
