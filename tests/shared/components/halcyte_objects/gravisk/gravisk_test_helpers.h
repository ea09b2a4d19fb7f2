#pragma once

#include <QByteArray>

// The stream form of the default targets: all types Rec. 2020 (3) with a
// D65 white (1), the Rec. 2020 primaries, D65, 6500 K.
inline QByteArray defaultTargetsBytes(char const* types = "03 03 03 03 01")
{
    return QByteArray::fromHex(QByteArray(types)
                               + "3fe6a7ef9db22d0e 3fd2b020c49ba5e3 3fc5c28f5c28f5c3 3fe9810624dd2f1b "
                                 "3fc0c49ba5e353f8 3fa78d4fdf3b645a 3fd40346dc5d6388 3fd50e5604189375 1964");
}
