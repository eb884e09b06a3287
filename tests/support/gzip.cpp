/*
 * Feeds the same bytes to one zlib deflate stream again and again and gathers the compressed
 * output.
 */
#include "support/gzip.h"

#include <zlib.h>

QByteArray Gzip(QByteArrayView bytes, int repeat) {
    z_stream stream{};
    // 16 more than the window: a gzip header and trailer around the deflated data.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    char buffer[64 * 1024];
    for (int piece = 0; piece < repeat; ++piece) {
        const bool last = piece + 1 == repeat;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = uInt(bytes.size());
        // A full buffer may mean that more output is waiting, so deflate is called again until it
        // leaves room and has used up the piece.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            // Z_FINISH comes with the last piece only: it ends the stream and writes the trailer.
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    }
    deflateEnd(&stream);
    return out;
}
