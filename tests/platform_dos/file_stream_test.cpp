// Buffered streams: text-mode translation, positions that round-trip, modes and errors.
#include <string>

#include "dos_fixture.h"

TEST_F(DosTest, TextModeTellSeekRoundTrip) {
    // Long enough that lines and CR LF pairs straddle the stream's buffer.
    std::string raw;
    std::vector<std::string> lines;
    for (int i = 0; i < 700; i++) {
        std::string line = "line " + std::to_string(i);
        lines.push_back(line);
        // The lines add up to 6890 bytes: 10 of 8, 90 of 9 and 600 of 10.
        raw += line + "\r\n";
    }
    writeFile(drive.onC("LINES.TXT"), raw);
    File* file = fileOpen("C:\\LINES.TXT", "r");
    ASSERT_NE(file, nullptr);
    std::vector<long> positions;
    char buffer[64];
    for (size_t i = 0; i < lines.size(); i++) {
        // The position is taken before the read, while the stream may already have buffered far
        // beyond it. It has to be that of the next unread line.
        positions.push_back(fileTell(file));
        ASSERT_NE(fileGets(buffer, sizeof buffer, file), nullptr);
        ASSERT_EQ(std::string(buffer), lines[i] + "\n");
    }
    // Only this failed read brings the stream to its end state; the position must then equal the
    // raw size, with each CR included.
    EXPECT_EQ(fileGets(buffer, sizeof buffer, file), nullptr);
    EXPECT_TRUE(fileAtEnd(file));
    EXPECT_EQ(fileTell(file), static_cast<long>(raw.size()));
    // The jumps go backwards and forwards, so the buffer cannot simply be read on. The first one
    // also starts from the end of the file, and seeking has to clear that state.
    for (size_t i : {size_t{599}, size_t{3}, size_t{0}, size_t{412}, size_t{699}}) {
        ASSERT_EQ(fileSeek(file, positions[i], FILE_SEEK_SET), 0);
        EXPECT_FALSE(fileAtEnd(file));
        ASSERT_NE(fileGets(buffer, sizeof buffer, file), nullptr);
        EXPECT_EQ(std::string(buffer), lines[i] + "\n") << i;
    }
    fileClose(file);
}

TEST_F(DosTest, TextAndByteModes) {
    struct Case {
        const char* mode;
        const char* written;
        const char* onDisk;
    };
    // In text mode each LF gets a CR, even if one is already there, so "\r\n" is stored as
    // "\r\r\n". Every row reopens the same file, so the shorter results also show that the old
    // contents are cut off.
    const Case cases[] = {
        {"w", "a\nb\n", "a\r\nb\r\n"},
        {"wt", "a\nb", "a\r\nb"},
        {"wb", "a\nb\n", "a\nb\n"},
        {"w+", "\r\n", "\r\r\n"},
    };
    for (const Case& c : cases) {
        File* file = fileOpen("C:\\OUT.TXT", c.mode);
        ASSERT_NE(file, nullptr) << c.mode;
        EXPECT_EQ(filePuts(c.written, file), 0);
        // The position is asked for before the close and counts what reaches the disk: "a\nb\n" is
        // 4 characters but gives 6.
        EXPECT_EQ(fileTell(file), static_cast<long>(strlen(c.onDisk))) << c.mode;
        EXPECT_EQ(fileClose(file), 0);
        EXPECT_EQ(readFile(drive.onC("OUT.TXT")), c.onDisk) << c.mode;
    }
    // Reading: CR LF becomes LF, a lone CR stays, Ctrl+Z ends a text file.
    writeFile(drive.onC("IN.TXT"), std::string("a\r\nb\rc\r\n\x1Atail", 12));
    // The explicit length limits file and expectation alike to 12 bytes, so the text after Ctrl+Z
    // is "tai". Text mode makes 6 characters out of the 8 bytes before Ctrl+Z, while byte mode
    // returns all 12.
    const std::pair<const char*, std::string> reads[] = {
        {"r", "a\nb\rc\n"}, {"rt", "a\nb\rc\n"}, {"rb", std::string("a\r\nb\rc\r\n\x1Atail", 12)}};
    for (const auto& [mode, expected] : reads) {
        File* file = fileOpen("C:\\IN.TXT", mode);
        ASSERT_NE(file, nullptr);
        char buffer[32] = {};
        // More is requested than the file holds, so one read reaches the end. The returned count,
        // not a terminator, gives the length of the text.
        size_t got = fileRead(buffer, 1, sizeof buffer, file);
        EXPECT_EQ(std::string(buffer, got), expected) << mode;
        EXPECT_TRUE(fileAtEnd(file));
        fileClose(file);
    }
}

TEST_F(DosTest, AppendUpdateAndPrintf) {
    writeFile(drive.onC("LOG.TXT"), "one\r\n");
    File* file = fileOpen("C:\\LOG.TXT", "a");
    ASSERT_NE(file, nullptr);
    // The result counts the characters formatted, "two 2" and LF, which is 6; the file grows by 7
    // because of the added CR.
    EXPECT_EQ(filePrintf(file, "%s %d\n", "two", 2), 6);
    fileClose(file);
    EXPECT_EQ(readFile(drive.onC("LOG.TXT")), "one\r\ntwo 2\r\n");

    file = fileOpen("C:\\LOG.TXT", "r+b");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fileGetc(file), 'o');
    // The read has filled the buffer beyond the first byte, yet the write must land at offset 1,
    // where the caller stands. It replaces "n", and the next read continues at offset 2 with "e".
    EXPECT_EQ(filePutc('N', file), 'N'); // write after read at the same position
    EXPECT_EQ(fileGetc(file), 'e');
    // Two bytes before the end is the CR of the last line, visible because the stream is in byte
    // mode.
    EXPECT_EQ(fileSeek(file, -2, FILE_SEEK_END), 0);
    EXPECT_EQ(fileGetc(file), '\r');
    EXPECT_EQ(fileSeek(file, 0, FILE_SEEK_SET), 0);
    char buffer[8] = {};
    EXPECT_EQ(fileRead(buffer, 1, 3, file), 3u);
    EXPECT_STREQ(buffer, "oNe");
    fileClose(file);

    // The formatted text is 1001 characters long, to show that long output is neither cut short
    // nor miscounted.
    std::string longText(1000, 'x');
    file = fileOpen("C:\\BIG.TXT", "wb");
    EXPECT_EQ(filePrintf(file, "%s!", longText.c_str()), 1001);
    fileClose(file);
    EXPECT_EQ(readFile(drive.onC("BIG.TXT")), longText + "!");
}

TEST_F(DosTest, OpenErrors) {
    writeFile(drive.onC("RO.TXT"), "read only");
    chmod(drive.onC("RO.TXT").c_str(), 0444);
    writeFile(drive.onC("DIR/A.TXT"), "a");
    struct Case {
        const char* path;
        const char* mode;
        uint16_t error;
    };
    // A missing folder or an unmapped drive is "path not found", a missing file or a wildcard
    // "file not found". Folders, read-only files opened for writing and the mode "x" are "access
    // denied"; the latter is refused although no A.TXT exists in the root.
    const Case cases[] = {
        {"C:\\MISSING.TXT", "r", DOS_FILE_NOT_FOUND},
        {"C:\\NODIR\\NEW.TXT", "w", DOS_PATH_NOT_FOUND},
        {"C:\\DIR", "r", DOS_ACCESS_DENIED},
        {"C:\\", "r", DOS_ACCESS_DENIED},
        {"C:\\RO.TXT", "w", DOS_ACCESS_DENIED},
        {"C:\\RO.TXT", "r+", DOS_ACCESS_DENIED},
        {"C:\\A.TXT", "x", DOS_ACCESS_DENIED},
        {"C:\\A?.TXT", "w", DOS_FILE_NOT_FOUND},
        {"Q:\\A.TXT", "r", DOS_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Starting from DOS_OK makes a failed open that leaves the error unwritten show up in the
        // comparison.
        DosError error = DOS_OK;
        EXPECT_EQ(fileOpen(c.path, c.mode, &error), nullptr) << c.path << " " << c.mode;
        EXPECT_EQ(error, c.error) << c.path << " " << c.mode;
    }
    // The refused "w" must not have emptied the file before it failed.
    EXPECT_EQ(readFile(drive.onC("RO.TXT")), "read only");
    File* file = fileOpen("C:\\RO.TXT", "r");
    ASSERT_NE(file, nullptr);
    // Writing to a stream opened for reading fails at the call and also leaves the error flag set.
    EXPECT_EQ(filePutc('x', file), FILE_EOF);
    EXPECT_TRUE(fileError(file));
    fileClose(file);
}

TEST_F(DosTest, OpenStreamsAreWrittenOutWhenTheRunEnds) {
    File* first = fileOpen("C:\\FIRST.TXT", "w");
    File* second = fileOpen("C:\\SECOND.BIN", "wb");
    File* closed = fileOpen("C:\\CLOSED.TXT", "w");
    ASSERT_TRUE(first && second && closed);
    filePuts("kept\n", first);
    filePuts("raw\n", second);
    // One stream is closed before the flush, which then has to cope with a mixture of open and
    // closed streams.
    fileClose(closed);
    // The file already exists but is empty, because the text is still in the stream's buffer.
    EXPECT_EQ(readFile(drive.onC("FIRST.TXT")), "");
    machineFlushFiles();
    EXPECT_EQ(readFile(drive.onC("FIRST.TXT")), "kept\r\n");
    EXPECT_EQ(readFile(drive.onC("SECOND.BIN")), "raw\n");
    // The flush writes the buffers out without closing the streams, so the test still has to close
    // them.
    fileClose(second);
    fileClose(first);
}

// Reading in blocks gives the bytes and the positions that reading byte by byte gives, in both
// modes and across the edges of the stream's buffer; writing in blocks writes what was given.
TEST_F(DosTest, BlocksReadAndWriteAsBytesDo) {
    std::string big;
    // Index 8 is the zero that ends the literal, so every ninth byte is 0 and follows a lone CR.
    // The pattern mixes CR LF, a bare LF and a bare CR, at offsets that shift against the buffer.
    for (int i = 0; i < 20000; i++)
        big += static_cast<char>("ab\r\ncd\n\r"[i % 9]);
    struct Case {
        const char* what;
        std::string contents;
        size_t block; // bytes asked for at a time
    };
    // With 4095 letters in front, the CR is byte 4096 and its LF byte 4097, so a buffer of 4096
    // bytes splits the pair. The literal after Ctrl+Z is written apart because the "a" of "after"
    // would otherwise be taken as another hex digit.
    const Case cases[] = {
        {"line breaks everywhere", big, 100000},
        {"small blocks", big, 1000},
        {"a CR at the end of the buffer", std::string(4095, 'x') + "\r\nyz", 8192},
        {"Ctrl+Z ends a text file", std::string(5000, 'q') + "\x1A" + "after", 8192},
        {"a file smaller than a block", "short\r\n", 65536},
    };
    for (const Case& c : cases) {
        writeFile(drive.onC("IN.TXT"), c.contents);
        for (const char* mode : {"r", "rb"}) {
            // Two streams on the same file are read independently, so the byte-by-byte result
            // serves as the expectation for the blocks.
            File* bytes = fileOpen("C:\\IN.TXT", mode);
            File* blocks = fileOpen("C:\\IN.TXT", mode);
            ASSERT_TRUE(bytes && blocks);
            std::string one;
            for (int ch = fileGetc(bytes); ch != FILE_EOF; ch = fileGetc(bytes))
                one += static_cast<char>(ch);
            std::string many;
            std::vector<char> block(c.block);
            for (size_t got; (got = fileRead(block.data(), 1, block.size(), blocks)) > 0;)
                many.append(block.data(), got);
            EXPECT_EQ(many, one) << c.what << " " << mode;
            // Equal text is not enough: after CR LF pairs or a Ctrl+Z the two ways could still
            // stop at different places in the file.
            EXPECT_EQ(fileTell(blocks), fileTell(bytes)) << c.what << " " << mode;
            EXPECT_TRUE(fileAtEnd(blocks)) << c.what << " " << mode;
            fileClose(bytes);
            fileClose(blocks);
        }
        File* out = fileOpen("C:\\OUT.BIN", "wb");
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(fileWrite("<", 1, 1, out), 1u); // a byte in the buffer before a block
        EXPECT_EQ(fileWrite(c.contents.data(), 1, c.contents.size(), out), c.contents.size());
        // The extra 1 is the "<" written first. It must stay ahead of the block, even if a large
        // block were to bypass the buffer.
        EXPECT_EQ(fileTell(out), static_cast<long>(c.contents.size() + 1)) << c.what;
        EXPECT_EQ(fileClose(out), 0);
        EXPECT_EQ(readFile(drive.onC("OUT.BIN")), "<" + c.contents) << c.what;
    }
}

// Copying between streams moves the bytes a read and a write would move, from where the source
// stands, whether the host copies them or the streams do (text, bytes already buffered).
TEST_F(DosTest, CopyingBetweenStreamsMovesWhatReadingAndWritingWould) {
    // That is 300006 bytes, so copying 65536 at a time takes several rounds and ends with a
    // partial one.
    const std::string contents = std::string(300000, 'x') + "a\r\nb\x1A" + "c";
    writeFile(drive.onC("IN.BIN"), contents);
    struct Case {
        const char* what;
        const char* from;  // the source's mode
        const char* to;    // the destination's mode
        int taken;         // bytes read before the copy
        std::string moved; // what the destination holds afterwards
    };
    // Taking 5 bytes first leaves the source with a filled buffer, and the copy must continue at
    // byte 5, not where the host's file offset happens to be. In text mode it must stop at Ctrl+Z
    // and drop the CR, which leaves 300003 bytes.
    const Case cases[] = {
        {"plain bytes", "rb", "wb", 0, contents},
        {"from where the source stands", "rb", "wb", 5, contents.substr(5)},
        {"text mode", "r", "wb", 0, std::string(300000, 'x') + "a\nb"},
    };
    for (const Case& c : cases) {
        File* from = fileOpen("C:\\IN.BIN", c.from);
        File* to = fileOpen("C:\\OUT.BIN", c.to);
        ASSERT_TRUE(from && to) << c.what;
        for (int i = 0; i < c.taken; i++)
            fileGetc(from);
        // The loop ends on zero as well as on a negative result, so the error flags below are
        // needed to tell the end of the file from a failure.
        while (fileCopyBytes(from, to, 65536) > 0) {
        }
        EXPECT_FALSE(fileError(from) || fileError(to)) << c.what;
        // The destination's position has to advance with the copy, whichever way the bytes were
        // moved.
        EXPECT_EQ(fileTell(to), static_cast<long>(c.moved.size())) << c.what;
        fileClose(from);
        EXPECT_EQ(fileClose(to), 0) << c.what;
        EXPECT_EQ(readFile(drive.onC("OUT.BIN")), c.moved) << c.what;
    }
}
