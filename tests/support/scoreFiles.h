// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Temporary folders and raw score-file bytes, written out by hand.
#pragma once

#include "scores/clsWigganScore.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace wiggan::test {

using Bytes = std::vector<unsigned char>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

// Little-endian pieces written out by hand, independent of the store's own encoder.
void AppendInt(Bytes& bytes, std::uint64_t value, int size);
// The text cut or filled up with spaces to `size` bytes.
void AppendText(Bytes& bytes, const std::string& text, std::size_t size);
Bytes HeaderBytesOf(const std::string& magic, std::int32_t count);
// 48 bytes of one slot: two names filled up with spaces to 20 bytes, then the raw score.
Bytes SlotBytes(const std::string& firstName, const std::string& lastName, std::int64_t rawScore);
Bytes SlotBytes(const ScoreRec& rec);
Bytes Concat(std::initializer_list<Bytes> parts);

// The content of a freshly seeded file, spelled out byte by byte.
Bytes SeededFileBytes();

// Takes write access to a folder or a file away from the current user: by permission bits, and
// where they do not stop the user (root), by the file system's immutable flag. Returns the errno
// that creating a file in the folder, or opening the file for writing, now fails with; 0 when
// neither way stops the user. TempFolder clears the flag again.
int LockFolder(const std::string& folder);
int LockFile(const std::string& path);

} // namespace wiggan::test

namespace wiggan {
// Readable failure output: names as text, score as its decimal value.
void PrintTo(const ScoreRec& rec, std::ostream* out);
} // namespace wiggan
