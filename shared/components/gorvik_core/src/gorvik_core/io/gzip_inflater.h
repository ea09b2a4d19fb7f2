#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// Decompresses a gzip stream handed over block by block and checks every
// member's trailer (CRC-32 and length) against the data it gave out, so that
// damage inside stored data is an error rather than silently wrong content.
// Members that follow one another are read as one stream; bytes after the
// last member that do not start another are ignored. Input that does not
// start with the gzip magic is handed out unchanged. Because a damaged
// trailer is only seen at the end, the reader of the data must be able to
// drop everything it made of it. Owned by one reader; one thread.
class GzipInflater
{
    Q_DISABLE_COPY(GzipInflater)

public:
    // Sets *block to the next block of input and returns its length; 0 ends
    // the input, a negative length is a read error.
    using Source = std::function<qint64(char const** block)>;

    explicit GzipInflater(Source source);
    ~GzipInflater();

    // Sets *block to the next block of output and returns its length; 0 at
    // the end of a whole stream, -1 on failure (see errorString()).
    qint64 read(char const** block);
    // Reads the rest of the stream, dropping its data, so that every trailer
    // is checked. True when the stream ends whole.
    bool finish();
    bool failed() const;
    // Why reading failed; a damaged stream reads "Damaged file: ...".
    QString errorString() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
