// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns arbitrary bytes into a score file and runs every store operation on it, checking each
// result against a model of the file computed here from the raw bytes, slot by slot. Inputs whose
// last byte has its top bit set are spread out over a longer file with holes between their
// pieces and behind them, so that the store's block reads and its skipping of holes meet the
// slot-by-slot model there too.
#include "scores/clsWigganScore.h"
#include "support/RecordingReporter.h"
#include "support/ScoreFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using wiggan::ScoreRec;
using wiggan::ScoreValue;
using wiggan::test::Bytes;
using wiggan::test::RecordingReporter;
using wiggan::test::slotBytes;

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// The folder is made once per process and removed when it ends; the text is never freed, so
// that it outlives every other static.
const std::string& Folder() {
    static const std::string* folder = [] {
        auto* pattern = new std::string("/tmp/wiggan-fuzz-XXXXXX");
        CHECK(::mkdtemp(pattern->data()) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return pattern;
    }();
    return *folder;
}

std::string FilePath() {
    return Folder() + "/Wiggan.dat";
}

Bytes ReadFile() {
    const int fd = ::open(FilePath().c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(fd >= 0);
    struct stat info {};
    CHECK(::fstat(fd, &info) == 0);
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    CHECK(::pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    return bytes;
}

void WriteFile(const unsigned char* data, std::size_t size) {
    const int fd = ::open(FilePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    CHECK(fd >= 0);
    CHECK(size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    ::close(fd);
}

// The file's bytes as the store is to see them. A plain input is the file. A spread one is cut
// into pieces of 1 KiB, each written at a multiple of a stride of 4 to 32 KiB and with holes in
// between, and a hole of up to 252 KiB after the last piece.
Bytes LayOut(const unsigned char* data, std::size_t size) {
    if (size < 2 || (data[size - 1] & 0x80) == 0) {
        WriteFile(data, size);
        return Bytes(data, data + size);
    }
    const std::size_t stride = std::size_t{4096} * (1 + (data[size - 1] & 7));
    const std::size_t tail = std::size_t{4096} * (data[size - 2] & 0x3F);
    size -= 2;
    constexpr std::size_t Piece = 1024;
    const std::size_t pieces = (size + Piece - 1) / Piece;
    Bytes laidOut(pieces == 0 ? 0 : (pieces - 1) * stride + (size - (pieces - 1) * Piece), 0);
    const int fd = ::open(FilePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    CHECK(fd >= 0);
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t length = std::min(Piece, size - i * Piece);
        std::copy_n(data + i * Piece, length,
                    laidOut.begin() + static_cast<std::ptrdiff_t>(i * stride));
        CHECK(::pwrite(fd, data + i * Piece, length, static_cast<off_t>(i * stride)) ==
              static_cast<ssize_t>(length));
    }
    laidOut.resize(laidOut.size() + tail, 0);
    CHECK(::ftruncate(fd, static_cast<off_t>(laidOut.size())) == 0);
    ::close(fd);
    return laidOut;
}

// The model: the file's bytes with zeros behind the end.
struct Model {
    Bytes bytes;

    unsigned char At(std::uint64_t offset) const {
        return offset < bytes.size() ? bytes[offset] : 0;
    }
    std::uint64_t Little(std::uint64_t offset, int size) const {
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t{At(offset + static_cast<std::uint64_t>(i))} << (8 * i);
        return value;
    }
    bool ValidMagic() const { return std::memcmp(Header().data(), "Scores", 6) == 0; }
    Bytes Header() const {
        Bytes header;
        for (int i = 0; i < 10; ++i)
            header.push_back(At(static_cast<std::uint64_t>(i)));
        return header;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(Little(6, 4)); }
    std::int64_t SlotScore(std::int64_t slot) const {
        return static_cast<std::int64_t>(
            Little(static_cast<std::uint64_t>(10 + 48 * slot + 40), 8));
    }
    Bytes Slot(std::int64_t position) const {
        Bytes slot;
        for (int i = 0; i < 48; ++i)
            slot.push_back(At(static_cast<std::uint64_t>(position - 1 + i)));
        return slot;
    }

    struct Lowest {
        std::int64_t score;
        std::int32_t position;
    };
    // Empty when the search's position passes 32 bits.
    std::optional<Lowest> Search() const {
        const std::int64_t count = Count();
        Lowest lowest{9'999'999'999'990'000, 0};
        // The position after the last slot is 11 + 48 * (Count + 1).
        if (count >= 0 && 11 + 48 * (count + 1) > 2'147'483'647)
            return std::nullopt;
        // Up to this many slots are looked at one by one; past the file's end all score 0.
        const std::int64_t inFile =
            bytes.size() <= 10 ? 0 : (std::int64_t(bytes.size()) - 10 + 47) / 48;
        const std::int64_t visit = count < 2'000 ? count : std::min<std::int64_t>(count, inFile);
        for (std::int64_t slot = 0; slot <= visit; ++slot) {
            const std::int64_t score = SlotScore(slot);
            if (score < lowest.score)
                lowest = {score, static_cast<std::int32_t>(11 + 48 * slot)};
        }
        return lowest;
    }
};

// Every failure the store reports comes with a text.
bool AllTexts(const RecordingReporter& reporter) {
    return std::none_of(reporter.messages.begin(), reporter.messages.end(),
                        [](const std::string& text) { return text.empty(); });
}

void CheckSeeding() {
    static bool done = false;
    if (done)
        return;
    done = true;
    std::filesystem::remove(FilePath());
    RecordingReporter reporter;
    wiggan::clsWigganScore store(Folder(), reporter);
    CHECK(store.OpenDatabase());
    CHECK(reporter.count == 0);
    const Model seeded{ReadFile()};
    CHECK(seeded.bytes.size() == 202);
    CHECK(seeded.ValidMagic() && seeded.Count() == 3);
    for (int slot = 0; slot < 3; ++slot)
        CHECK(seeded.SlotScore(slot) == 10'000'000);
    CHECK(seeded.SlotScore(3) == 100'000'000'000);
}

void CheckGetRec(wiggan::clsWigganScore& store, RecordingReporter& reporter, const Model& model,
                 std::int32_t index) {
    reporter.count = 0;
    const ScoreRec rec = store.GetRec(index);
    const Bytes zero(48, 0);
    if (index < -32768 || index > 32767) {
        CHECK(slotBytes(rec) == zero && reporter.count == 1);
        return;
    }
    const std::int32_t count = model.Count();
    const bool countFits = count >= -32768 && count <= 32767;
    const int countMessages = countFits ? 0 : 1;
    const std::int32_t shown = countFits ? count : 0;
    if (index < 0 || index >= shown || 48 * index + 11 > 32767) {
        CHECK(slotBytes(rec) == zero && reporter.count == countMessages + 1);
        return;
    }
    CHECK(slotBytes(rec) == model.Slot(48 * index + 11) && reporter.count == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckSeeding();
    Model model{LayOut(data, size)};
    CHECK(ReadFile() == model.bytes);
    // An empty file counts as missing: the first operation seeds it.
    if (model.bytes.empty())
        model.bytes = wiggan::test::seededFileBytes();
    RecordingReporter reporter;
    wiggan::clsWigganScore store(Folder(), reporter);

    // Reading operations answer from the bytes and leave them alone.
    CHECK(store.OpenDatabase() == model.ValidMagic());
    CHECK(reporter.count == 0);

    const std::int32_t count = model.Count();
    const std::int16_t recCount = store.RecCount();
    if (count >= -32768 && count <= 32767)
        CHECK(recCount == count && reporter.count == 0);
    else
        CHECK(recCount == 0 && reporter.count == 1);

    const auto lowest = model.Search();
    reporter.count = 0;
    const ScoreValue minimum = store.RetMinScore();
    if (lowest)
        CHECK(minimum.raw == lowest->score && reporter.count == 0);
    else
        CHECK(minimum == ScoreValue::fromWhole(-1) && reporter.count == 1);

    for (const std::int64_t index :
         {std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{3},
          std::int64_t{count} - 1, std::int64_t{count}, std::int64_t{682}, std::int64_t{683},
          std::int64_t{40'000}}) {
        if (index >= INT32_MIN && index <= INT32_MAX)
            CheckGetRec(store, reporter, model, static_cast<std::int32_t>(index));
    }
    CHECK(ReadFile() == model.bytes);

    // A fixed text of any bytes survives the way through UTF-8.
    wiggan::FixedText<20> raw;
    std::memcpy(raw.bytes.data(), data, std::min<std::size_t>(size, 20));
    CHECK(wiggan::FixedText<20>::fromUtf8(raw.toUtf8()) == raw);

    // A new entry replaces exactly the lowest slot, or nothing when the search fails.
    const std::string lastName(reinterpret_cast<const char*>(data),
                               std::min<std::size_t>(size, 30));
    const ScoreValue score =
        ScoreValue::fromRaw(static_cast<std::int64_t>(model.Little(10, 8)) ^ 0x5A5A);
    reporter.count = 0;
    const bool added = store.AddNewRec("Zo\xC3\xAB", lastName, score);
    Bytes expected = model.bytes;
    if (!lowest) {
        CHECK(!added && reporter.count == 1);
    } else if (!model.ValidMagic()) {
        // Nothing is ever written into a file that is not a score file.
        CHECK(!added && reporter.count == 0);
    } else if (lowest->position == 0) {
        CHECK(!added && reporter.count == 1);
    } else {
        CHECK(added && reporter.count == 0);
        ScoreRec entry;
        entry.FirstName = wiggan::FixedText<20>::fromUtf8("Zo\xC3\xAB");
        CHECK(std::memcmp(entry.FirstName.bytes.data(), "Zo\xEB ", 4) == 0);
        entry.LastName = wiggan::FixedText<20>::fromUtf8(lastName);
        entry.Score = score;
        const Bytes rec = slotBytes(entry);
        const std::size_t offset = static_cast<std::size_t>(lowest->position - 1);
        if (expected.size() < offset + 48)
            expected.resize(offset + 48, 0);
        std::copy(rec.begin(), rec.end(), expected.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    const Bytes afterAdd = ReadFile();
    CHECK(afterAdd.size() >= model.bytes.size());
    CHECK(afterAdd == expected);

    // The lowest score afterwards follows from the new bytes alone.
    model.bytes = afterAdd;
    const auto lowestAfter = model.Search();
    reporter.count = 0;
    const ScoreValue minimumAfter = store.RetMinScore();
    CHECK(lowestAfter ? minimumAfter.raw == lowestAfter->score
                      : minimumAfter == ScoreValue::fromWhole(-1));

    // AddWigganRec appends behind the last entry of a valid file; far positions are left out to
    // keep the file small.
    const std::int64_t appendAt = std::int64_t{count} * 48 + 11;
    if (!model.ValidMagic() || (appendAt >= -2'147'483'648LL && appendAt < 65'536)) {
        reporter.count = 0;
        const bool appended = store.AddWigganRec("Max", "Value", ScoreValue::fromWhole(7));
        const Bytes afterAppend = ReadFile();
        CHECK(afterAppend.size() >= model.bytes.size());
        if (!model.ValidMagic()) {
            CHECK(appended && reporter.count == 0 && afterAppend == model.bytes);
        } else if (appendAt < 1) {
            CHECK(!appended && reporter.count == 1 && afterAppend == model.bytes);
        } else {
            CHECK(appended && reporter.count == 0);
            const Model after{afterAppend};
            CHECK(after.Count() == count + 1);
            CHECK(after.Slot(appendAt) ==
                  slotBytes(ScoreRec{wiggan::FixedText<20>::fromUtf8("Max"),
                                     wiggan::FixedText<20>::fromUtf8("Value"),
                                     ScoreValue::fromWhole(7)}));
        }
    }
    CHECK(AllTexts(reporter));
    return 0;
}
