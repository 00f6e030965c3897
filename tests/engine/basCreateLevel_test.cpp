// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardText.h"

#include "engine/basCreateLevel.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wiggan {
namespace {

// The eight start boards as they must come out of the table, one character a cell:
// '.' empty, '1'-'9' and 'a'-'i' ages 1 to 18, 'A'-'D' mines 10000 to 10003.
// clang-format off
const std::vector<std::vector<std::string_view>> Maps = {
    // 0, "Black Land"
    {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..7654321.........................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
    },
    // 1, "Danger Land"
    {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..7654321.........................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        ".......AAAAAAA......AAAAAAA.......",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
    },
    // 2, "Blue World"
    {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..7654321.........................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        ".......AAAAAAA......AAAAAAA.......",
        "..................................",
        ".......AAAAAAA......AAAAAAA.......",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
    },
    // 3, "Green World"
    {
        "..................................",
        "..................................",
        "..................................",
        "........89abcde...................",
        "........7654321...................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        ".......CCCCCCC......CCCCCCC.......",
        "..................................",
        ".......CCCCCCC......CCCCCCC.......",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..................................",
    },
    // 4, "Red World"
    {
        "..................................",
        "..................................",
        "..................................",
        "...D....89abcde...............D...",
        "...D....7654321...............D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D...DDDDDDD......DDDDDDD...D...",
        "...D..........................D...",
        "...D...DDDDDDD......DDDDDDD...D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D..........................D...",
        "...D..........................D...",
        "..................................",
        "..................................",
        "..................................",
    },
    // 5, "Death Land"
    {
        "..................................",
        "..B.B.B.B.B.B.B....B.B.B.B.B.B.B..",
        "..................................",
        "..B.....89abcde................B..",
        "........7654321...................",
        "..B............................B..",
        "..................................",
        "..B....BBBBBBB......BBBBBBB....B..",
        "..................................",
        "..B....BBBBBBB......BBBBBBB....B..",
        "..................................",
        "..B....BBBBBBB......BBBBBBB....B..",
        "..................................",
        "..B............................B..",
        "..................................",
        "..B............................B..",
        "..................................",
        "..B.B.B.B.B.B.B....B.B.B.B.B.B.B..",
        "..................................",
        "..................................",
    },
    // 6, "Fantastic"
    {
        "..................................",
        "..................................",
        ".....BBBBBBBBBBBBBBBBBBBBBBBB.....",
        "........89abcde...................",
        "...C....7654321...............C...",
        "...C..........................C...",
        "...C..........................C...",
        "...C...DDDDDDD......DDDDDDD...C...",
        "...C..........................C...",
        "...C...AAAAAAA......AAAAAAA...C...",
        "...C...AAAAAAA......AAAAAAA...C...",
        "...C..........................C...",
        "...C...DDDDDDD......DDDDDDD...C...",
        "...C..........................C...",
        "...C..........................C...",
        "...C..........................C...",
        "..................................",
        ".....BBBBBBBBBBBBBBBBBBBBBBBB.....",
        "..................................",
        "..................................",
    },
    // 7, "Zig Zag"
    {
        "...C.........C...........C........",
        "...C.........C...........C........",
        "...C.........C...........C........",
        "...C.........C...........C........",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "...C....C....C......C....C....C...",
        "........C21.........C.........C...",
        "........C9abcdefghi.C.........C...",
        "........C...........C.........C...",
        "........C...........C.........C...",
    },
};
// clang-format on

struct LevelFacts {
    // Compared with the level's Name as written, spaces included; the test name generator further
    // down drops the spaces from it.
    const char* name;
    std::int16_t speed;
    Rgb color;
    // Counts wiggan cells and mines together. Danger Land has 7 wiggan cells and two rows of 7
    // mines, so 21; Zig Zag has six columns of 16 mines and 12 wiggan cells, so 108.
    int nonEmpty;
};

// Kept in the same order as Maps, because one level index picks an entry from both. Each entry is
// name, speed, colour and count, so {"Red World", 50, {70, 0, 0}, 70} is level 4. Adding or moving
// a level means changing both tables and the range at the test suite's instantiation.
const LevelFacts Facts[] = {
    {"Black Land", 200, {0, 0, 0}, 7},    {"Danger Land", 100, {10, 10, 125}, 21},
    {"Blue World", 100, {0, 0, 100}, 35}, {"Green World", 100, {0, 80, 0}, 42},
    {"Red World", 50, {70, 0, 0}, 70},    {"Death Land", 50, {0, 0, 0}, 98},
    {"Fantastic", 50, {70, 70, 70}, 142}, {"Zig Zag", 50, {70, 10, 70}, 108},
};

// Runs each TEST_P below once per level, with the level's index as the parameter. GoogleTest makes
// a new fixture object for each run, so no test sees a table that another one has used.
class LevelTableTest : public ::testing::TestWithParam<int> {
protected:
    // Fills the table before the test body runs, so the bodies can call GetLevel straight away.
    void SetUp() override { table.CreateLevels(); }
    basCreateLevel table;
};

// Every level's board equals its map cell for cell, with its name, speed, colour and count.
TEST_P(LevelTableTest, MatchesItsMap) {
    // Runs from 0 to 7. The same number goes to GetLevel, Maps and Facts, which ties the three
    // together.
    const int index = GetParam();
    const LevelRec level = table.GetLevel(index);
    // Maps is indexed row first and then column, while a Grid is read as (x, y): row 4, character
    // 8 of a map is grid(8, 4). The cast only changes the sign type for the vector index, as the
    // parameter is never negative.
    const Grid expected = test::gridFromRows(Maps[static_cast<std::size_t>(index)]);
    // The same boards are compared twice. The text form comes first so that a mismatch is reported
    // as a readable board, and the Grid comparison after it also covers any difference the text
    // might not show. Neither stops the test, so both results appear.
    EXPECT_EQ(test::boardText(level.Grid), test::boardText(expected));
    EXPECT_EQ(level.Grid, expected);
    // Facts is a plain array without a bounds check, so the parameter range must not go past its
    // eight entries.
    const LevelFacts& facts = Facts[index];
    EXPECT_EQ(level.Name, facts.name);
    EXPECT_EQ(level.Speed, facts.speed);
    EXPECT_EQ(level.BackColor, facts.color);
    // A check on the map as well as on the table: a cell added or lost by mistake in both would
    // pass the comparisons above but change this count.
    EXPECT_EQ(test::countNonEmpty(level.Grid), facts.nonEmpty);
}

// Every start layout has one head with the neck on its left and an empty cell on its right.
TEST_P(LevelTableTest, StartsHeadingRight) {
    // Kept as a local Grid, so the table is asked once and not again for each cell.
    const Grid grid = table.GetLevel(GetParam()).Grid;
    int heads = 0;
    int necks = 0;
    // Visits the whole board and does not stop at the first head, so that a second head or a stray
    // neck elsewhere is counted too.
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y) {
            // A start board holds no mouse; the map characters have no sign for one either.
            EXPECT_NE(grid(x, y), Cell::Mouse);
            if (grid(x, y) == Cell::Neck)
                ++necks;
            if (grid(x, y) == Cell::Head) {
                ++heads;
                // Looks one column to each side, so a head must not stand in the first or last
                // column. The maps keep to this: the heads are in column 8 for levels 0 to 2, 14
                // for levels 3 to 6 and 10 for level 7. On level 0 the head is at (8, 4), the neck
                // at (7, 4) and the empty cell at (9, 4).
                EXPECT_EQ(grid(x - 1, y), Cell::Neck);
                EXPECT_EQ(grid(x + 1, y), Cell::Empty);
            }
        }
    // Needed because the neighbour checks run only where a head is found: a board without one
    // would otherwise pass.
    EXPECT_EQ(heads, 1);
    // Together with the check beside the head, this proves that the one neck on the board is the
    // one to its left.
    EXPECT_EQ(necks, 1);
}

// Range leaves out its end, so this gives the indexes 0 to 7.
INSTANTIATE_TEST_SUITE_P(EightLevels, LevelTableTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each to be unique. The index in front makes them
                             // unique, and the spaces are left out below: level 7 becomes
                             // "7_ZigZag".
                             std::string name = std::to_string(info.param) + "_";
                             for (const char c : std::string_view(Facts[info.param].name))
                                 if (c != ' ')
                                     name += c;
                             return name;
                         });

// Level 7's mines overwrite two start cells: (8, 16) and (8, 17) hold mines, and the wiggan is
// twelve cells with the ages 1, 2 and 9 to 18.
TEST(LevelTable, ZigZagMinesWinOverTheStartCells) {
    basCreateLevel table;
    table.CreateLevels();
    const Grid grid = table.GetLevel(7).Grid;
    EXPECT_EQ(grid(8, 16), Cell::MineT3);
    EXPECT_EQ(grid(8, 17), Cell::MineT3);
    // A multiset keeps duplicates, so an age that stands in two cells makes the comparison fail,
    // where a set would hide it.
    std::multiset<int> ages;
    // Mines are positive numbers too, 10000 to 10003, so testing for values above 0 is not enough
    // to pick out the wiggan's cells.
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            if (grid(x, y) > 0 && !Cell::isMine(grid(x, y)))
                ages.insert(grid(x, y));
    EXPECT_EQ(ages, (std::multiset<int>{1, 2, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

// Building the table twice gives the same table as building it once.
TEST(LevelTable, CreateLevelsIsRepeatable) {
    // Two separate objects are needed: the first is the reference that has seen a single build.
    basCreateLevel once;
    once.CreateLevels();
    basCreateLevel twice;
    twice.CreateLevels();
    // Builds over a table that is already filled, so anything left behind or added up from the
    // first build shows as a difference.
    twice.CreateLevels();
    // Compares whole records, and the index is added to the message to tell which level differs.
    for (int index = 0; index < basCreateLevel::LevelCount; ++index)
        EXPECT_EQ(once.GetLevel(index), twice.GetLevel(index)) << index;
}

// A copy is independent: changing it leaves the table as built.
TEST(LevelTable, CopiesAreIndependent) {
    basCreateLevel table;
    table.CreateLevels();
    // Must stay a value and not a reference, since the changes below are meant for the copy alone.
    LevelRec copy = table.GetLevel(3);
    // Taken before the changes, so it holds the record as the table first gave it.
    const LevelRec original = copy;
    // The board, name, colour and speed are each changed to a value level 3 does not have, so
    // storage shared with the table through any of them would show.
    copy.Grid.fill(Cell::MineT1);
    copy.Name = "Changed";
    copy.BackColor = {1, 2, 3};
    copy.Speed = 1;
    // Asks the table again, so the comparison is with what it holds now.
    EXPECT_EQ(table.GetLevel(3), original);
}

// Indexes outside 0 to 7 are rejected with a clear error.
TEST(LevelTable, RejectsIndexesOutOfRange) {
    basCreateLevel table;
    // Built first, so that an error below comes from the index and not from an empty table.
    table.CreateLevels();
    // -1 and 8 lie directly beside the valid range and catch a bound that is off by one; 1000 lies
    // far outside.
    for (int index : {-1, 8, 1000}) {
        // Written with try and catch instead of EXPECT_THROW because the message is examined too.
        // An exception of another type is not caught here, and GoogleTest reports it as a failure.
        try {
            // If this returns, the next line records a failure without ending the test, so the
            // remaining indexes are still tried.
            table.GetLevel(index);
            ADD_FAILURE() << "index " << index << " accepted";
        } catch (const std::out_of_range& error) {
            // The message has to contain the rejected index, for example "-1"; find gives npos
            // when it is absent.
            EXPECT_NE(std::string(error.what()).find(std::to_string(index)), std::string::npos);
        }
    }
}

} // namespace
} // namespace wiggan
