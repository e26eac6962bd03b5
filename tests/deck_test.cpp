// The deck: roadway quantities, card reading, the report opening, the
// too-many-trucks message and the refusals of decks outside the data model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record.hpp"
#include "app/deck_reader.hpp"
#include "model/deck.hpp"
#include "app/program.hpp"

namespace pierlive {
namespace {

// One row of the roadway table: the Deck inputs WIDTH, X1, X2 and MAXTRK, then the values
// derive_roadway is expected to leave in ROADW, NDECK, NLANE, NTMAX and NPOSS.
struct Roadway {
  float width, x1, x2;
  int maxtrk;
  float roadw;
  int ndeck, nlane, ntmax, nposs;
};

TEST(DeckRoadway, DerivedQuantitiesTruncateStoredFloats) {
  // The rows agree with ROADW = WIDTH - X1 - X2, NDECK = truncated WIDTH + 1 (29.99 gives 30),
  // NLANE = ROADW / 12 truncated (35.9 gives 2.99, so 2; 10 gives 0), and NTMAX = MAXTRK, or NLANE
  // when MAXTRK is 0.
  const Roadway cases[] = {
      // width  x1    x2   maxtrk roadw  ndeck nlane ntmax nposs
      {40.0f, 1.5f, 1.5f, 0, 37.0f, 41, 3, 3, 4},
      {40.0f, 2.0f, 2.0f, 0, 36.0f, 41, 3, 3, 4},
      {40.0f, 2.0f, 2.1f, 0, 35.9f, 41, 2, 2, 3},  // 2.99 + 1 = 3.99
      {30.0f, 2.0f, 2.0f, 3, 26.0f, 31, 2, 3, 3},  // MAXTRK above the lanes still fits
      {30.0f, 2.0f, 2.0f, 4, 26.0f, 31, 2, 4, 3},
      {14.0f, 2.0f, 2.0f, 0, 10.0f, 15, 0, 0, 1},  // narrower than a lane
      {9.0f, 2.0f, 2.0f, 1, 5.0f, 10, 0, 1, 0},    // 0.9 truncates to 0
      {29.99f, 0.0f, 0.0f, 0, 29.99f, 30, 2, 2, 3},
  };
  for (const Roadway& r : cases) {
    // A fresh Deck for each row, so no derived value from the previous row can satisfy an
    // expectation by accident.
    Deck deck;
    deck.WIDTH = r.width;
    deck.X1 = r.x1;
    deck.X2 = r.x2;
    deck.MAXTRK = r.maxtrk;
    derive_roadway(deck);
    // Placed after derive_roadway so that every failed expectation below names the row's inputs.
    SCOPED_TRACE(testing::Message() << "width " << r.width << " x1 " << r.x1 << " x2 " << r.x2);
    EXPECT_FLOAT_EQ(deck.ROADW, r.roadw);
    EXPECT_EQ(deck.NDECK, r.ndeck);
    EXPECT_EQ(deck.NLANE, r.nlane);
    EXPECT_EQ(deck.NTMAX, r.ntmax);
    EXPECT_EQ(deck.NPOSS, r.nposs);
  }
}

// Reads a deck held in memory; the report's bytes collect in `report`.
struct DeckRun {
  std::string report;
  records::Connections c;
  Deck deck;
  DeckResult result;
  ImpliedFields implied;

  // The input comes from text and the report's bytes go into report; the output is marked open
  // before the read, because read_deck writes the header and echo as it goes; the two character
  // arrays appear in the header's first two records.
  explicit DeckRun(std::string_view text) {
    c.input_name = "deck";
    c.output_name = "report";
    c.input.attach_memory(text);
    c.output.bytes().attach_memory(&report);
    c.output_open = true;
    result = read_deck(c, deck, {'0', '9', ':', '0', '5', ':', '0', '3'}, {'0', '2', '-', 'D', 'E', 'C', '-', '0', '8'},
                       implied);
    // Closed once read_deck returns, so report and result are complete before any test looks at
    // them.
    c.close();
  }
};

// Card 1: its 0042 field becomes NPROB (FieldsFollowTheCardColumns checks it) and the PROB. NO. of
// the header; the rest is printed as the title record.
const char* const kCard1 = "    0042TITLE OF THE PROBLEM\n";

// The bytes of report records under the print file's carriage control:
// blank for single spacing, 0 for a blank line first, 1 for a new page.
std::string print_bytes(const std::vector<std::string>& records) {
  std::string bytes;
  // Each record ends with a carriage return and owes a line feed; the next record's control
  // decides what replaces or follows that owed line feed.
  bool owed = false;
  for (const std::string& r : records) {
    // An empty record counts as single spacing with no text, as the blank record in
    // kHeaderAndTitle needs.
    char control = r.empty() ? ' ' : r[0];
    std::string text = r.empty() ? r : r.substr(1);
    if (control == '1') {
      // A new page writes a form feed in place of the owed line feed: {"1A", "0B"} gives "\fA\r"
      // then "\n\nB\r" and the final "\n".
      bytes += "\f" + text + "\r";
    } else {
      if (owed) bytes += "\n";
      // The second line feed makes the blank line that control 0 asks for.
      if (control == '0') bytes += "\n";
      bytes += text + "\r";
    }
    owed = true;
  }
  // The last record's line feed is still written, so a report cut short by a failure ends the same
  // way.
  if (owed) bytes += "\n";
  return bytes;
}

const std::vector<std::string> kHeaderAndTitle = {
    "002-DEC-08                                 VELMORA DEPARTMENT OF TRANSPORTATION"
    "                                 PROB. NO. 0042",
    " 09:05:03                     MERIVALDONSTAK DIVISION - OFFICE OF BRIDGE & STRUCTURAL DESIGN",
    "                                                   LIVE LOAD CASE PROGRAM",
    "                                                  REVISED: JUNE 26, 2008",
    "",
    "                    TITLE OF THE PROBLEM                                                    ",
};

TEST(DeckReading, EndsQuietlyWhereTheCardsEnd) {
  // Empty input ends the deck before anything, header included, is written.
  DeckRun empty("");
  EXPECT_EQ(empty.result.end, DeckEnd::EndOfInput);
  EXPECT_EQ(empty.report, "");

  DeckRun title_only(kCard1);
  EXPECT_EQ(title_only.result.end, DeckEnd::EndOfInput);
  EXPECT_EQ(title_only.report, print_bytes(kHeaderAndTitle));

  // Card 2 is read, but without card 3 nothing is echoed: the report holds only the header and
  // title.
  DeckRun after_card2(std::string(kCard1) + "40.0002.0002.00020.00 516.000 0 0\n");
  EXPECT_EQ(after_card2.result.end, DeckEnd::EndOfInput);
  EXPECT_EQ(after_card2.report, print_bytes(kHeaderAndTitle));

  // Card 4 is due when NCOL is 1 or more.
  DeckRun no_card4(std::string(kCard1) + "40.0002.0002.00020.00 516.000 0 23.000\n4.0 8.0 8.0 8.0 8.0\n");
  EXPECT_EQ(no_card4.result.end, DeckEnd::EndOfInput);
  EXPECT_EQ(no_card4.report, print_bytes(kHeaderAndTitle));
}

TEST(DeckReading, FieldsFollowTheCardColumns) {
  DeckRun run(std::string(kCard1) +
              "40.0002.0001.50020.00 516.000 0 23.000 15\n"
              "7.5  7.5750075  1.0 \n"
              "10.0 20.0 \n");
  ASSERT_EQ(run.result.end, DeckEnd::Cases);
  const Deck& d = run.deck;
  EXPECT_EQ(std::string(d.NPROB.data(), 4), "0042");
  EXPECT_FLOAT_EQ(d.WIDTH, 40.0f);
  EXPECT_FLOAT_EQ(d.X2, 1.5f);
  EXPECT_FLOAT_EQ(d.DISTANCE, 20.0f);
  EXPECT_EQ(d.NBEAM, 5);
  EXPECT_FLOAT_EQ(d.FORCE, 16.0f);
  EXPECT_EQ(d.NCOL, 2);
  EXPECT_EQ(d.SKEW, 15);
  // ANGC is 90 less SKEW: 15 gives 75, and the blank skew of the echo test gives 90.
  EXPECT_FLOAT_EQ(d.ANGC, 75.0f);
  // "7.5 ", " 7.5", "7500", "75  " and a blank field
  EXPECT_FLOAT_EQ(d.D(1), 7.5f);
  EXPECT_FLOAT_EQ(d.D(2), 7.5f);
  EXPECT_FLOAT_EQ(d.D(3), 7.5f);
  EXPECT_FLOAT_EQ(d.D(4), 0.075f);
  EXPECT_FLOAT_EQ(d.XCOL(1), 10.0f);
  EXPECT_FLOAT_EQ(d.XCOL(2), 20.0f);
}

TEST(DeckReading, EchoShowsTrucksInUseAndOnlyTheColumnsGiven) {
  // NCOL is 0, so no card 4 is due: the reader stops after card 3 and leaves the last line unread.
  DeckRun run(std::string(kCard1) +
              "40.0001.5001.50020.00 516.000 0 0\n"
              "4.0 8.0 8.0 8.0 8.0\n"
              "this line is never read\n");
  ASSERT_EQ(run.result.end, DeckEnd::Cases);
  EXPECT_FLOAT_EQ(run.deck.ANGC, 90.0f);  // a blank skew field reads 0
  std::vector<std::string> records(kHeaderAndTitle);
  for (const char* r : {
           "",
           "",
           "  BRIDGE                    CENTER LINE    # OF    REACTION     MAXIMUM #     # OF      COLUMN    SKEW",
           "  WIDTH      X1       X2     DISTANCE      BEAMS    FORCE       OF TRUCKS    COLUMNS     WIDTH   ANGLE",
           "  40.000    1.500    1.500     20.000        5      16.000         3            0        0.000       0",
           "",
           "",
           "   D1    D2    D3    D4    D5    D6    D7    D8    D9   D10   D11   D12   D13   D14   D15   D16   D17"
           "   D18   D19   D20",
           "  4.000 8.000 8.000 8.000 8.000",
       }) {
    records.push_back(r);
  }
  EXPECT_EQ(run.report, print_bytes(records));
}

TEST(DeckReading, TooManyTrucksEndsWithTheMessage) {
  // Width 30 less 2 and 2 leaves ROADW 26; the roadway table's matching row gives NPOSS 3, below
  // the MAXTRK of 4.
  DeckRun run(std::string(kCard1) + "30.0002.0002.00015.00 416.000 4 0\n5.0 7.0 7.0 7.0\n");
  EXPECT_EQ(run.result.end, DeckEnd::TooManyTrucks);
  const std::string tail =
      "\n 5.000 7.000 7.000 7.000\r\n"
      "MAXIMUM # OF TRUCKS SELECTED  4\r\n"
      "IS GREATER THAN MAXIMUM # OF TRUCKS POSSIBLE  3\r\n";
  // Checked first so the substr below never starts before the report's beginning.
  ASSERT_GE(run.report.size(), tail.size());
  EXPECT_EQ(run.report.substr(run.report.size() - tail.size()), tail);
}

TEST(DeckReading, AFieldThatIsNotANumberIsAConversionError) {
  std::string report;
  // The letter in the "5l6.000" field of card 2 cannot be read as a number, and the run ends with
  // status 64.
  RunOutcome outcome = run_in_memory(std::string(kCard1) + "40.0002.0002.00020.00 5l6.000 0 0\n", report,
                                     {'0', '9', ':', '0', '5', ':', '0', '3'},
                                     {'0', '2', '-', 'D', 'E', 'C', '-', '0', '8'});
  EXPECT_EQ(outcome.status, 64);
  EXPECT_NE(outcome.message.find("pierlive: severe (64): input conversion error, unit 5, file "),
            std::string::npos);
  // What was written before the failure stays, with its owed line feed.
  EXPECT_EQ(report, print_bytes(kHeaderAndTitle));
}

struct Refusal {
  const char* cards;  // cards 2 and 3 (and 4)
  const char* text;
  // Whether the card echo, found by its "MAXIMUM #" heading, precedes the refusal: only the
  // MAXTRK-above-12 rows are refused after it.
  bool echo_written;
  const char* where;  // the second line: the field and the bound it breaks
};

TEST(DeckRefusal, OutsideTheDataModelIsRefusedWithItsReason) {
  const Refusal cases[] = {
      {"40.0002.0002.00020.0025 16.000 0 0\n", "DECK REFUSED: NUMBER OF BEAMS  25 IS OUTSIDE 2 TO 20", false,
       "card 2, columns 22-23 (NBEAM): 25 is outside 2 to 20"},
      {"40.0002.0002.00020.00 116.000 0 0\n", "DECK REFUSED: NUMBER OF BEAMS   1 IS OUTSIDE 2 TO 20", false,
       "card 2, columns 22-23 (NBEAM): 1 is outside 2 to 20"},
      {"40.0002.0002.00020.00 516.000 0 6\n", "DECK REFUSED: NUMBER OF COLUMNS   6 IS OUTSIDE 0 TO 5", false,
       "card 2, columns 32-33 (NCOL): 6 is above 5"},
      {"40.0002.0002.00020.00 516.000-1 0\n", "DECK REFUSED: NUMBER OF TRUCKS  -1 IS OUTSIDE 0 TO 12", false,
       "card 2, columns 30-31 (MAXTRK): -1 is below 0"},
      {"40.0002.0002.00020.00 516.000 0 0\n4.0 8.0 0.0 8.0 8.0\n",
       "DECK REFUSED: BEAM SPACING D( 3)     0.000 IS NOT ABOVE 0", false,
       "card 3, columns 9-12 (D(3)): 0.000 is not above 0"},
      {"40.0002.0002.00020.00 516.000 0 0\n4.0 8.0 8.0 8.0 -2.5\n",
       "DECK REFUSED: BEAM SPACING D( 5)    -2.500 IS NOT ABOVE 0", false,
       "card 3, columns 17-20 (D(5)): -2.500 is not above 0"},
      {"200.002.0002.00099.00 516.00013 0\n4.0 8.0 8.0 8.0 8.0\n",
       "DECK REFUSED: MAXIMUM # OF TRUCKS  13 IS OUTSIDE 0 TO 12", true,
       "card 2, columns 30-31 (MAXTRK): 13 is above 12"},
      // Values too wide for the usual field are still shown as read.
      {"40.0002.0002.00020.00 516.000 0 0\n4.0 -1E8\n",
       "DECK REFUSED: BEAM SPACING D( 2) -100000.000 IS NOT ABOVE 0", false,
       "card 3, columns 5-8 (D(2)): -100000.000 is not above 0"},
      {"  1E302.0002.00020.00 516.000 0 0\n4.0 8.0 8.0 8.0 8.0\n",
       "DECK REFUSED: MAXIMUM # OF TRUCKS 2147483647 IS OUTSIDE 0 TO 12", true,
       "card 2, columns 30-31 (MAXTRK): 0 takes one truck per 12-ft lane, 2147483647 trucks, above 12"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.text);
    std::string report;
    RunOutcome outcome =
        run_in_memory(std::string(kCard1) + r.cards, report, {'0', '9', ':', '0', '5', ':', '0', '3'},
                      {'0', '2', '-', 'D', 'E', 'C', '-', '0', '8'});
    // Refusals end with 65, apart from the 64 of a conversion error.
    EXPECT_EQ(outcome.status, 65);
    // Two lines: the refusal as the report shows it, then the card, columns and field with the
    // bound broken.
    EXPECT_EQ(outcome.message, std::string("pierlive: ") + r.text + "\npierlive: deck, " + r.where);
    // The refusal is the report's last record: the previous record's carriage return and its owed
    // line feed, then the text with its own.
    const std::string last = std::string("\r\n") + r.text + "\r\n";
    ASSERT_GE(report.size(), last.size());
    EXPECT_EQ(report.substr(report.size() - last.size()), last);
    EXPECT_EQ(report.find("MAXIMUM #") != std::string::npos, r.echo_written);
  }
}

TEST(DeckRefusal, TooManyTrucksWinsOverTheRefusal) {
  std::string report;
  RunOutcome outcome = run_in_memory(std::string(kCard1) + "40.0002.0002.00020.00 516.00013 0\n4.0 8.0 8.0 8.0 8.0\n",
                                     report, {'0', '9', ':', '0', '5', ':', '0', '3'},
                                     {'0', '2', '-', 'D', 'E', 'C', '-', '0', '8'});
  // MAXTRK 13 on a 40-ft deck meets the too-many-trucks message first, which ends the run with
  // status 0 and no message; the refusal table's MAXTRK 13 row, on a 200-ft deck, is refused there
  // instead.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "");
  EXPECT_NE(report.find("\nMAXIMUM # OF TRUCKS SELECTED 13\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pierlive
