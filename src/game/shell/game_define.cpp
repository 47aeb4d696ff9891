/*
 * Holds the texts of the rounds mode: a list of tutorial lines for each of its three rounds, a
 * table that picks a list by round, and a pool of names. The three lists stay private to this file
 * and are reached from elsewhere only through the spans in mcTalk. Everything is a compile-time
 * constant that views string literals, so the tables need no setup, can be read even while other
 * globals are being initialized, and own no memory. The include matters for linkage: the extern
 * declarations in the header are what make the two constexpr tables at the end visible to other
 * files.
 */
#include "game/shell/game_define.h"

namespace GameDefine {
namespace {

// Three entries. Neighbouring literals with no comma between them join into one line, so a comma
// left out merges two lines without a compile error. The time limit and the number of answers are
// plain text here and do not follow the rules if those change.
constexpr std::string_view kRoundOneTalk[] = {
    "I'm going to ask you a question. We're going to drop the balls down the board.",
    "There are some questions in First Round. Each question has two Answer A & B. You will have 10 seconds to see the "
    "question.",
    "You get the question right, the balls turn green. You bank the money. You get it wrong... the balls turn red, we "
    "take the money away.",
};

// Eight entries. The length is deduced from the initializer, so a line can be added or removed
// without touching a count, and the span in mcTalk follows.
constexpr std::string_view kRoundTwoTalk[] = {
    "We're going to start the round with some lovely green balls.",
    "They're lovely because they're free money",
    "So, the important bit will be the question balls. They make or break your game. Question two, which means you can "
    "double up. Two balls the from the same number. Question three, you can triple up. Three balls from the same "
    "number",
    "If you choose double up ball or triple up ball, you will get the number of balls that you choose. Now you will "
    "choose hole slots to place them.",
    "You have 10 seconds to answer the question. If you dont give any answer, it means you have wrong answer.",
    "Give us right answers to the quesions, them balls are going to turn green, get the question wrong, they turn red.",
    "The green balls will increase your money. And the red ball is opposite, decrease your money",
    "We start the round with some green balls, we have to end the round with some red balls. They will be taking money "
    "away.",
};

// Four entries, two of them long enough to span three source lines. The amount and the ball count
// they mention are part of the text as well.
constexpr std::string_view kRoundThreeTalk[] = {
    "Like Round 2, in Round 3, you will have some green balls and place them in hole slots (can be the same). But "
    "there is a litte different, you will place one by one ball at one time.",
    "Questions in Round 3 have 4 answers. And in the second and the third question, you will able to choose double up "
    "or triple up the ball.",
    "After answering all questions, if your money is greater than First Round Money + The number Right Answer at round "
    "1 and round 2 multiply with $20.000 we will give you a deal with that money. If you take the deal, you will win "
    "with deal money. If not, the game continue to Red drop turn.",
    "Like Round 2, in last turn, there will be some red balls that drop to decrease your money. Once four ball reached "
    "the bottom, you will win the money you have overrall. Now, Let's check how good your luck is?",
};

}  // namespace

// Indexed from 0, so round two is mcTalk[1], with a size of 8. The lists differ in length (3, 8
// and 4), so a reader has to ask the span for its size. The spans stay valid because the arrays
// they view last as long as the program.
constexpr std::array<std::span<const std::string_view>, 3> mcTalk = {kRoundOneTalk, kRoundTwoTalk, kRoundThreeTalk};

// The size is part of the type declared in the header, so both must change together. A 241st name
// would not compile, but with 239 the last entry would silently be an empty view. The names are
// sorted, and neighbours often share a stem, as Abby and Abby10 do.
constexpr std::array<std::string_view, 240> randUserName = {
    "Abby",    "Abby10",  "Ace",     "Ace47",   "Acorn",   "Acorn84", "Aiko",    "Aiko32",  "Alba",    "Alba69",
    "Alfie",   "Alfie17", "Amara",   "Amara54", "Amber",   "Amber91", "Anya",    "Anya39",  "Arlo",    "Arlo76",
    "Asha",    "Asha24",  "Aspen",   "Aspen61", "Axel",    "Axel98",  "Badger",  "Bagel",   "Bagel46", "Basil",
    "Basil83", "Benji",   "Benji31", "Biscuit", "Blaze",   "Blaze68", "Bodhi",   "Bodhi16", "Boomer",  "Bramble",
    "Breeze",  "Bruno",   "Bruno53", "Bubbles", "Buzz",    "Buzz90",  "Cashew",  "Cedar",   "Cedar38", "Chai",
    "Chai75",  "Chip",    "Chip23",  "Cleo",    "Cleo60",  "Clover",  "Cocoa",   "Cocoa97", "Comet",   "Comet45",
    "Cosmo",   "Cosmo82", "Cricket", "Daisy",   "Daisy30", "Dante",   "Dante67", "Dash",    "Dash15",  "Dex",
    "Dex52",   "Dizzy",   "Dizzy89", "Domino",  "Duke",    "Duke37",  "Echo",    "Echo74",  "Elio",    "Elio22",
    "Elsie",   "Elsie59", "Ember",   "Ember96", "Emeka",   "Emeka44", "Enzo",    "Enzo81",  "Ezra",    "Ezra29",
    "Fable",   "Fable66", "Farah",   "Farah14", "Felix",   "Felix51", "Fern",    "Fern88",  "Finn",    "Finn36",
    "Fizz",    "Fizz73",  "Flora",   "Flora21", "Freya",   "Freya58", "Fudge",   "Fudge95", "Gecko",   "Gecko43",
    "Gigi",    "Gigi80",  "Ginger",  "Goldie",  "Greta",   "Greta28", "Gus",     "Gus65",   "Hana",    "Hana13",
    "Hazel",   "Hazel50", "Hiro",    "Hiro87",  "Hugo",    "Hugo35",  "Idris",   "Idris72", "Iggy",    "Iggy20",
    "Imani",   "Imani57", "Indigo",  "Ines",    "Ines94",  "Jade",    "Jade42",  "Javi",    "Javi79",  "Jinx",
    "Jinx27",  "Juno",    "Juno64",  "Kai",     "Kai12",   "Keiko",   "Keiko49", "Kiwi",    "Kiwi86",  "Kofi",
    "Kofi34",  "Lars",    "Lars71",  "Leila",   "Leila19", "Luca",    "Luca56",  "Luna",    "Luna93",  "Mango",
    "Mango41", "Mateo",   "Mateo78", "Mei",     "Mei26",   "Milo",    "Milo63",  "Mocha",   "Mocha11", "Nadia",
    "Nadia48", "Nico",    "Nico85",  "Noodle",  "Noor",    "Noor33",  "Nova",    "Nova70",  "Nutmeg",  "Omar",
    "Omar18",  "Opal",    "Opal55",  "Otis",    "Otis92",  "Pablo",   "Pablo40", "Pebble",  "Pepper",  "Pickle",
    "Pip",     "Pip77",   "Pixel",   "Pixel25", "Poppy",   "Poppy62", "Priya",   "Priya10", "Puffin",  "Quinn",
    "Quinn47", "Ravi",    "Ravi84",  "Remy",    "Remy32",  "Ripple",  "Robin",   "Robin69", "Rosa",    "Rosa17",
    "Sage",    "Sage54",  "Skye",    "Skye91",  "Suki",    "Suki39",  "Tariq",   "Tariq76", "Theo",    "Theo24",
    "Tofu",    "Tofu61",  "Uma",     "Uma98",   "Vera",    "Vera46",  "Wren",    "Wren83",  "Xavi",    "Xavi31",
    "Yara",    "Yara68",  "Yuki",    "Yuki16",  "Zane",    "Zane53",  "Ziggy",   "Ziggy90", "Zuri",    "Zuri38",
};

}  // namespace GameDefine
