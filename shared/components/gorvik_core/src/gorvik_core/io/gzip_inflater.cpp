/*
 * Pulls compressed blocks from a source callback and gives out decompressed ones, steered by the
 * phase kept in State. read() loops over that phase until it has a block to return, the stream
 * ends or something fails, and finish() is the same read() repeated with the data dropped. The
 * z_stream keeps unread input between calls, so a block holding the end of one member and the
 * start of the next is used up across phases.
 */
#include "gzip_inflater.h"

#include <QByteArray>

#include <zlib.h>

namespace {

constexpr int kOutputSize = 64 * 1024;
constexpr unsigned char kGzipMagic = 0x1f;
// A gzip header only; a zlib or raw deflate stream is not accepted here.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

// Start leads to Member, PassThrough or Ended; Member leads to Between, and Between back to Member
// or to Ended. Failed and Ended are final.
enum class Phase {
    Start,     // nothing read yet
    Member,    // inside a gzip member
    Between,   // after a member's trailer
    PassThrough,
    Ended,
    Failed,
};

} // namespace

struct GzipInflater::State {
    Source source;
    z_stream stream{};
    bool zlibReady = false;
    bool inputEnded = false;
    Phase phase = Phase::Start;
    QString error;
    // Reused by each inflate() call, so a block given out from here holds only until the next
    // read().
    QByteArray output = QByteArray(kOutputSize, Qt::Uninitialized);

    ~State()
    {
        if (zlibReady)
            inflateEnd(&stream);
    }

    qint64 fail(QString const& text)
    {
        phase = Phase::Failed;
        error = text;
        return -1;
    }

    // Makes input available unless the input has ended; false on a read error.
    bool fetch()
    {
        if (stream.avail_in > 0 || inputEnded)
            return true;
        char const* block = nullptr;
        qint64 const length = source(&block);
        if (length < 0)
            return false;
        if (length == 0) {
            inputEnded = true;
        } else {
            // Nothing is copied: the source's block must stay valid until avail_in is back to 0,
            // which can take several read() calls.
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block));
            stream.avail_in = uInt(length);
        }
        return true;
    }

    bool startMember()
    {
        // A reset keeps the allocated state and leaves next_in and avail_in alone, so the next
        // member continues in the same input block.
        int const status = zlibReady ? inflateReset(&stream) : inflateInit2(&stream, kGzipWindowBits);
        if (status != Z_OK)
            return false;
        zlibReady = true;
        phase = Phase::Member;
        return true;
    }
};

GzipInflater::GzipInflater(Source source) : m_state(std::make_unique<State>())
{
    m_state->source = std::move(source);
}

GzipInflater::~GzipInflater() = default;

qint64 GzipInflater::read(char const** block)
{
    State& s = *m_state;
    for (;;) {
        switch (s.phase) {
        case Phase::Failed:
            return -1;
        case Phase::Ended:
            return 0;
        case Phase::PassThrough: {
            if (!s.fetch())
                return s.fail(QStringLiteral("Cannot read the compressed data"));
            if (s.inputEnded && s.stream.avail_in == 0) {
                s.phase = Phase::Ended;
                return 0;
            }
            *block = reinterpret_cast<char const*>(s.stream.next_in);
            qint64 const length = s.stream.avail_in;
            s.stream.avail_in = 0;
            return length;
        }
        case Phase::Start:
        case Phase::Between: {
            if (!s.fetch())
                return s.fail(QStringLiteral("Cannot read the compressed data"));
            if (s.stream.avail_in == 0) {
                // An empty input is handed on as such; its reader decides.
                s.phase = Phase::Ended;
                return 0;
            }
            // One byte decides, so a one-byte block is enough; inflate() judges the rest of the
            // header.
            bool const magic = *s.stream.next_in == kGzipMagic;
            if (!magic) {
                // Input "abc" passes through with its "a" still unread, while zero padding after a
                // trailer ends the stream.
                s.phase = s.phase == Phase::Start ? Phase::PassThrough : Phase::Ended;
                if (s.phase == Phase::Ended)
                    s.stream.avail_in = 0;
                continue;
            }
            if (!s.startMember())
                return s.fail(QStringLiteral("Cannot start decompressing"));
            continue;
        }
        case Phase::Member: {
            if (!s.fetch())
                return s.fail(QStringLiteral("Cannot read the compressed data"));
            s.stream.next_out = reinterpret_cast<Bytef*>(s.output.data());
            s.stream.avail_out = uInt(s.output.size());
            int const status = inflate(&s.stream, Z_NO_FLUSH);
            qint64 const produced = s.output.size() - qint64(s.stream.avail_out);
            // zlib reports this only once the trailer has matched; output of the same call is
            // still given out below.
            if (status == Z_STREAM_END) {
                s.phase = Phase::Between;
            } else if (status == Z_BUF_ERROR || (status == Z_OK && produced == 0)) {
                // A call without output is no error while input may still come; the loop then
                // fetches more.
                if (s.inputEnded && s.stream.avail_in == 0)
                    return s.fail(QStringLiteral("Damaged file: the compressed data ends early"));
            } else if (status != Z_OK) {
                QString const reason = s.stream.msg ? QString::fromLatin1(s.stream.msg) : QStringLiteral("invalid data");
                return s.fail(QStringLiteral("Damaged file: %1").arg(reason));
            }
            // Returning 0 here would tell the caller that the stream has ended, so an empty step
            // loops instead.
            if (produced > 0) {
                *block = s.output.constData();
                return produced;
            }
            continue;
        }
        }
    }
}

bool GzipInflater::finish()
{
    char const* block = nullptr;
    qint64 length = 0;
    // Stops on 0 or -1; both repeat on later calls, so finish() may be called again.
    do {
        length = read(&block);
    } while (length > 0);
    return length == 0;
}

bool GzipInflater::failed() const
{
    return m_state->phase == Phase::Failed;
}

QString GzipInflater::errorString() const
{
    return m_state->error;
}
