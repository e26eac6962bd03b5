// The HTML page: written by the real binary under the side-file rules,
// rendered by a real headless browser, parsed by a real XML parser, and
// every truck and beam of a wide deck inside its figure.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "model/envelope.hpp"
#include "outputs/html_page.hpp"
#include "outputs/text/markup_text.hpp"
#include "program_runner.hpp"
#include "app/program.hpp"

namespace fs = std::filesystem;
using namespace pierlive::testing_support;

namespace {

fs::path example(const std::string& name) { return fs::path(PIERLIVE_SOURCE_DIR) / "examples" / name; }

// Standard output of a shell command, and its exit status.
Result shell(const std::string& command) {
  Result r;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) r.out.append(buffer, n);
  int wstatus = ::pclose(pipe.release());
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return r;
}

// A word for the shell, whatever quotes it holds.
std::string shell_word(const std::string& text) {
  std::string word = "'";
  for (char ch : text) word += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return word + "'";
}
std::string shell_word(const fs::path& path) { return shell_word(path.string()); }

// The run of a deck in memory, as the page is written from it.
pierlive::RunResults run_results(const std::string& deck) {
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  pierlive::run_in_memory(deck, report, {}, {}, *results);
  return *results;
}

std::string page_of(const pierlive::RunResults& results) {
  std::string page;
  auto findings = std::make_unique<pierlive::Findings>();
  pierlive::make_findings(results, {}, *findings);
  pierlive::append_html_page(page, results, *findings);
  return page;
}

class HtmlPage : public EndToEnd {
 protected:
  // Shows `sections` of `page` alone in the browser `chromium` (written to
  // `file`) with the measuring script, expects their figures legible, and
  // returns the counts it reports ("cap-texts", "lrfd-figures",
  // "case-figures").
  std::map<std::string, int> measure_legible(const std::string& chromium, const std::string& page,
                                             const std::string& sections, const std::string& file);
  // The same for one section whose figure has the id `figure_id`, measured
  // alone under the id the measuring script reads (the cap figure's).
  std::map<std::string, int> measure_figure_alone(const std::string& chromium, const std::string& page,
                                                  std::string section, const std::string& figure_id,
                                                  const std::string& file) {
    const std::string id = "id=\"" + figure_id + "\"";
    section.replace(section.find(id), id.size(), "id=\"cap-figure\"");
    return measure_legible(chromium, page, section, file);
  }
};

// The browser of the test, if this machine has one.
std::string browser() {
  for (const char* candidate : {"/usr/bin/chromium-headless-shell", "/usr/bin/chromium"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  return "";
}

// Text between the tags of `html` from `from` to `to`, tags dropped.
std::string text_of(const std::string& html, std::size_t from, std::size_t to) {
  std::string text;
  bool in_tag = false;
  for (std::size_t i = from; i < to && i < html.size(); ++i) {
    if (html[i] == '<') in_tag = true;
    else if (html[i] == '>') in_tag = false;
    else if (!in_tag) text += html[i];
  }
  return text;
}

TEST_F(HtmlPage, BrowserShowsEveryCaseBeamAndGoverningCase) {
  const std::string chromium = browser();
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
  const std::string flags = " --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" +
                            shell_word(path("profile")) + " --window-size=1100,1600";
  // A blank page of the same size is the measure of an empty screenshot.
  put("blank.html", "<!DOCTYPE html>\n<html><body></body></html>\n");
  shell("timeout 60 " + chromium + flags + " --screenshot=" + shell_word(path("blank.png")) + " file://" +
        shell_word(path("blank.html")) + " 2>/dev/null");
  const std::uintmax_t blank = fs::exists(path("blank.png")) ? fs::file_size(path("blank.png")) : 0;
  ASSERT_GT(blank, 0u) << "the browser made no screenshot of a blank page";

  for (const std::string name : {"two-lane", "largest"}) {
    SCOPED_TRACE(name);
    put_example(name + ".deck");
    Result r = run("", {"--lever", "cases", "--html", name + ".html", name + ".deck", name + ".rpt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const pierlive::RunResults results = run_results(slurp(example(name + ".deck")));
    const pierlive::Envelope envelope = pierlive::compute_envelope(results.table, results.deck.NBEAM);

    Result dom = shell("timeout 60 " + chromium + flags + " --dump-dom file://" + shell_word(path(name + ".html")) +
                       " 2>/dev/null");
    ASSERT_EQ(dom.status, 0);
    // One figure per case, each with every beam's label and none beyond.
    std::vector<std::size_t> figures;
    for (std::size_t at = dom.out.find("<figure"); at != std::string::npos; at = dom.out.find("<figure", at + 1)) {
      figures.push_back(at);
    }
    ASSERT_EQ(figures.size(), static_cast<std::size_t>(results.table.NCASE));
    for (std::size_t f = 0; f < figures.size(); ++f) {
      const std::size_t end = dom.out.find("</figure>", figures[f]);
      const std::string figure = dom.out.substr(figures[f], end - figures[f]);
      EXPECT_NE(figure.find("Case " + std::to_string(f + 1) + ":"), std::string::npos);
      for (int i = 1; i <= results.deck.NBEAM + 1; ++i) {
        const bool shown = figure.find(">B" + std::to_string(i) + "</text>") != std::string::npos;
        EXPECT_EQ(shown, i <= results.deck.NBEAM) << "case " << f + 1 << ", beam " << i;
      }
    }
    // The envelope names every beam's governing cases.
    for (int i = 1; i <= envelope.beams; ++i) {
      const std::size_t row = dom.out.find("id=\"envelope-beam-" + std::to_string(i) + "\"");
      ASSERT_NE(row, std::string::npos) << "beam " << i;
      const std::size_t cell = dom.out.find("class=\"governing\"", row);
      std::string expected;
      for (int k = 1; k <= envelope.beam(i).governing_count; ++k) {
        expected += (k > 1 ? ", " : "") + std::to_string(envelope.beam(i).governing(k));
      }
      EXPECT_EQ(text_of(dom.out, dom.out.find('>', cell) + 1, dom.out.find("</td>", cell)), expected) << "beam " << i;
    }

    // A screenshot with drawings on it compresses far worse than a blank one.
    const fs::path png = path(name + ".png");
    shell("timeout 60 " + chromium + flags + " --screenshot=" + shell_word(png) + " file://" +
          shell_word(path(name + ".html")) + " 2>/dev/null");
    ASSERT_TRUE(fs::exists(png));
    EXPECT_EQ(slurp(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(fs::file_size(png), 5 * blank) << "the screenshot looks blank";
  }
}

// Values of an XPath expression over the page, one per line.
std::vector<std::string> xpath(const fs::path& page, const std::string& expression) {
  Result r = shell("xmllint --xpath " + shell_word(expression) + " " + shell_word(page) + " 2>/dev/null");
  std::vector<std::string> values;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t open = line.find('"'), close = line.rfind('"');
    values.push_back(open != close ? line.substr(open + 1, close - open - 1) : line);
  }
  return values;
}

TEST_F(HtmlPage, IsWellFormedSelfContainedAndScriptFree) {
  if (shell("command -v xmllint").status != 0) GTEST_SKIP() << "SKIPPED: no xmllint here (scripts/deps installs it)";
  // A title with markup characters, stray bytes that are not UTF-8 and a
  // control character; the page must still parse and show it as text.
  put("odd.deck", std::string("    0007<script>alert(1)</script> & \"Q\" \xff\xc3(\x01) \xe2\x82\xac\n") +
                      "40.0002.0002.00020.00 516.000 0 23.000  0\n4.0 8.0 8.0 8.0 8.0\n10.0 20.0\n");
  put_example("largest.deck");
  for (const std::string name : {"odd", "largest"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run("", {"--html", name + ".html", name + ".deck", name + ".rpt"}).status, 0);
    const fs::path page = path(name + ".html");
    Result lint = shell("xmllint --noout " + shell_word(page) + " 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.out;
    EXPECT_EQ(xpath(page, "count(//*[local-name()='script' or local-name()='link' or local-name()='img' or "
                          "local-name()='iframe' or local-name()='object' or local-name()='embed'])"),
              std::vector<std::string>{"0"});
    // Ids are unique, and every link stays within the page and finds its id.
    const std::vector<std::string> ids = xpath(page, "//@id");
    EXPECT_GT(ids.size(), 5u);
    const std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size());
    const std::vector<std::string> links = xpath(page, "//@href | //@src | //@*[local-name()='href']");
    EXPECT_FALSE(links.empty());
    for (const std::string& link : links) {
      EXPECT_TRUE(link.starts_with("#") && unique.contains(link.substr(1))) << link;
    }
    // Every drawing has a title.
    EXPECT_EQ(xpath(page, "count(//*[local-name()='svg'][not(*[local-name()='title'])])"),
              std::vector<std::string>{"0"});
    const std::string bytes = get(name + ".html");
    EXPECT_EQ(bytes.find("url("), std::string::npos);
    EXPECT_EQ(bytes.find("@import"), std::string::npos);
  }
  const std::string odd = get("odd.html");
  EXPECT_NE(odd.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Q&quot; \xef\xbf\xbd\xef\xbf\xbd(\xef\xbf\xbd) "
                     "\xe2\x82\xac"),
            std::string::npos);
}

TEST(MarkupText, EscapesAndReplacesWhatMarkupCannotHold) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain 12.5", "plain 12.5"},
      {"a<b>&'\"", "a&lt;b&gt;&amp;&#39;&quot;"},
      {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},  // kept as they are
      {"\xff", "\xef\xbf\xbd"},
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                   // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd"},                   // cut short
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // above U+10FFFF
      {std::string("a\x01\x0c\tb\r\n", 7), "a\xef\xbf\xbd\xef\xbf\xbd\tb\r\n"},
      {"\xc2\x85 \xef\xbf\xbf", "\xef\xbf\xbd \xef\xbf\xbd"},   // a C1 control, a noncharacter
  };
  for (const auto& [in, expected] : cases) {
    std::string out;
    pierlive::append_markup_text(out, in);
    EXPECT_EQ(out, expected) << in;
  }
}

// Attributes of every element named `name` with class `cls` inside the
// part of `page` from `from` to `to`; the page is our own, well-formed and
// plain, so a scan of its start tags is enough.
std::vector<std::map<std::string, std::string>> elements(const std::string& page, std::size_t from, std::size_t to,
                                                         const std::string& name, const std::string& cls) {
  static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
  std::vector<std::map<std::string, std::string>> found;
  const std::string open = "<" + name + " ";
  for (std::size_t at = page.find(open, from); at < to; at = page.find(open, at + 1)) {
    const std::string tag = page.substr(at, page.find('>', at) - at);
    std::map<std::string, std::string> attrs;
    for (std::sregex_iterator m(tag.begin(), tag.end(), attribute), end; m != end; ++m) attrs[(*m)[1]] = (*m)[2];
    if (attrs["class"].starts_with(cls)) found.push_back(attrs);
  }
  return found;
}

// Horizontal extent of a path of M, h and v steps, as the beams are drawn.
std::pair<double, double> path_extent(const std::string& d) {
  std::istringstream in(d);
  double x = 0, y = 0, lo = 1e300, hi = -1e300;
  for (char step; in >> step;) {
    if (step == 'z') continue;
    double a = 0;
    in >> a;
    if (step == 'M') in >> y, x = a;
    if (step == 'h') x += a;
    if (step == 'v') y += a;
    lo = std::min(lo, x), hi = std::max(hi, x);
  }
  return {lo, hi};
}

TEST(HtmlFigures, WideDeckDrawsEveryTruckAndBeamInsideItsFigure) {
  // 130 wide, 20 beams, and the curb lines 10 outside the deck edges (a
  // negative offset is taken as read): wheel lines stand beyond the outer
  // beams and beyond the deck edges, where the report's character diagram
  // stops at column 127.
  const std::string deck =
      "    0130WIDE DECK\n"
      "130.00-10.0-10.065.002016.00012 5 4.00 15\n"
      "4.0 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5 6.5\n"
      " 13.0 26.0 26.0 26.0 26.0\n";
  const pierlive::RunResults results = run_results(deck);
  ASSERT_TRUE(results.has_cases());
  const std::string page = page_of(results);

  std::size_t cases = 0;
  for (std::size_t at = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section\""); at != std::string::npos;
       at = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section\"", at + 1)) {
    ++cases;
    const std::size_t end = page.find("</svg>", at);
    std::istringstream box(elements(page, at, end, "svg", "section").at(0)["viewBox"]);
    double x0, y0, width, height;
    box >> x0 >> y0 >> width >> height;
    const auto inside = [&](double lo, double hi) { return lo >= x0 && hi <= x0 + width; };
    const pierlive::CaseRecord& kept = results.table.cases(static_cast<int>(cases));

    const auto trucks = elements(page, at, end, "rect", "truck");
    EXPECT_EQ(trucks.size(), static_cast<std::size_t>(kept.trucks)) << "case " << cases;
    for (auto& t : trucks) {
      const double x = std::stod(t.at("x")), w = std::stod(t.at("width"));
      EXPECT_TRUE(inside(x, x + w)) << "case " << cases << ": truck at " << x;
    }
    const auto tyres = elements(page, at, end, "rect", "tyre");
    EXPECT_EQ(tyres.size(), static_cast<std::size_t>(kept.wheel_lines));
    for (auto& t : tyres) {
      const double x = std::stod(t.at("x")), w = std::stod(t.at("width"));
      EXPECT_TRUE(inside(x, x + w)) << "case " << cases << ": tyre at " << x;
    }
    const auto beams = elements(page, at, end, "path", "beam");
    EXPECT_EQ(beams.size(), 20u);
    for (auto& b : beams) {
      auto [lo, hi] = path_extent(b.at("d"));
      EXPECT_TRUE(inside(lo, hi)) << "case " << cases << ": beam from " << lo << " to " << hi;
    }
    for (auto& s : elements(page, at, end, "rect", "slab")) {
      EXPECT_TRUE(inside(std::stod(s.at("x")), std::stod(s.at("x")) + std::stod(s.at("width"))));
    }
  }
  EXPECT_EQ(cases, static_cast<std::size_t>(results.table.NCASE));
  // The outermost wheel lines stand beyond the deck edges.
  EXPECT_EQ(results.table.cases(1).wheels(1), -10.0f);
  EXPECT_NE(page.find("Beyond an outer beam"), std::string::npos);
}

TEST_F(HtmlPage, FollowsTheRulesOfEveryDataFile) {
  put_example("two-lane.deck");
  // To standard output, the page alone.
  Result piped = run("", {"--html", "-", "two-lane.deck", "piped.rpt"});
  EXPECT_EQ(piped.status, 0);
  EXPECT_TRUE(piped.out.starts_with("<!DOCTYPE html>\n")) << piped.out.substr(0, 40);
  EXPECT_TRUE(piped.out.ends_with("</html>\n"));
  EXPECT_EQ(piped.err, "");

  // An existing page is kept without --force, and nothing is written.
  put("page.html", "keep me");
  Result refused = run("", {"--html", "page.html", "two-lane.deck", "refused.rpt"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "pierlive: page.html exists; use --force to rewrite it\n");
  EXPECT_EQ(get("page.html"), "keep me");
  EXPECT_FALSE(fs::exists(path("refused.rpt")));
  Result forced = run("", {"--force", "--html", "page.html", "two-lane.deck", "forced.rpt"});
  EXPECT_EQ(forced.status, 0);
  // The same page as on standard output; only the clock may differ, and
  // its text is of fixed width.
  EXPECT_EQ(get("page.html").size(), piped.out.size());
  EXPECT_TRUE(get("page.html").starts_with("<!DOCTYPE html>"));
  // The report is the same with or without the page (the clock aside).
  EXPECT_EQ(get("forced.rpt").size(), get("piped.rpt").size());

  // A refused deck, a deck that ends early and too many trucks: no page.
  put("wide.deck", "    0011TWENTY-FIVE BEAMS\n40.0002.0002.00020.0025 16.000 0 0\n");
  put("short.deck", "    0012TITLE ONLY\n");
  put_example("too-many-trucks.deck");
  for (const std::string deck : {"wide.deck", "short.deck", "too-many-trucks.deck"}) {
    Result r = run("", {"--html", deck + ".html", deck, deck + ".rpt"});
    EXPECT_NE(r.status, 2) << deck;
    EXPECT_FALSE(fs::exists(path(deck + ".html"))) << deck;
  }
  // Only one data file may take standard output; the usage names the option.
  Result both = run("", {"--html", "-", "--json", "-", "two-lane.deck", "both.rpt"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(run("", {"--help"}).out.find("--html FILE"), std::string::npos);
  // Nothing of the temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".pierlive-"), std::string::npos) << entry.path();
  }
}

// Measures the cap figure, the LRFD figures and the case figures (a case's
// or a further case's drawing of the cross-section) in the browser: a script,
// added to a copy of the page, writes its findings into the document, which
// the browser then dumps. Each text's box is the browser's own; the printed
// size of a text is its font size times its drawing's scale with the page's
// print rules in force and the body as wide as the printed page (A4 and
// Letter less the margins of 12 mm), in points.
constexpr std::string_view kMeasureScript = R"js(
(function () {
  function texts(root) { return root ? Array.prototype.slice.call(root.querySelectorAll('text')) : []; }
  function overlaps(list, what, out) {
    var boxes = list.map(function (t) { return t.getBoundingClientRect(); });
    for (var i = 0; i < boxes.length; i++) {
      for (var j = i + 1; j < boxes.length; j++) {
        var a = boxes[i], b = boxes[j];
        var w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        var h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (w > 0.5 && h > 0.5) out.push('overlap ' + what + ': ' + list[i].textContent + ' | ' + list[j].textContent);
      }
    }
  }
  var out = [];
  var cap = document.getElementById('cap-figure');
  out.push('cap-texts ' + texts(cap).length);
  overlaps(texts(cap), 'cap', out);
  var lrfd = document.querySelectorAll('svg.lrfd-figure');
  out.push('lrfd-figures ' + lrfd.length);
  for (var k = 0; k < lrfd.length; k++) overlaps(texts(lrfd[k]), 'lrfd ' + k, out);
  var cases = document.querySelectorAll('svg.section');
  out.push('case-figures ' + cases.length);
  for (var k = 0; k < cases.length; k++) overlaps(texts(cases[k]), 'case figure ' + k, out);
  var measured = texts(cap).concat(Array.prototype.concat.apply([], Array.prototype.map.call(lrfd, texts)),
                                   Array.prototype.concat.apply([], Array.prototype.map.call(cases, texts)));
  var sizes = measured.map(function (t) { return parseFloat(getComputedStyle(t).fontSize); });
  for (var s = 0; s < document.styleSheets.length; s++) {
    var rules = document.styleSheets[s].cssRules;
    for (var r = 0; r < rules.length; r++) {
      if (rules[r].media && rules[r].media.mediaText === 'print') rules[r].media.mediaText = 'all';
    }
  }
  [703, 725].forEach(function (width) {
    document.body.style.width = width + 'px';
    var least = 1e9, which = '';
    measured.forEach(function (t, n) {
      var m = t.getScreenCTM();
      var pt = sizes[n] * Math.sqrt(m.a * m.a + m.b * m.b) * 0.75;
      if (pt < least) least = pt, which = t.textContent;
    });
    out.push('least-pt ' + width + ' ' + least.toFixed(2) + ' ' + which);
  });
  var pre = document.createElement('pre');
  pre.id = 'measured';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
})();
)js";

// The part of `page` from the start of the element that opens with `open`
// to the end of the first `close` after it.
std::string part(const std::string& page, const std::string& open, const std::string& close) {
  const std::size_t from = page.find(open);
  if (from == std::string::npos) return "";
  return page.substr(from, page.find(close, from) + close.size() - from);
}

// The lines a shell command wrote between <pre id="measured"> and </pre>,
// markup entities of the texts left as they are.
std::vector<std::string> measured_lines(const std::string& dom) {
  const std::string open = "<pre id=\"measured\">";
  const std::size_t from = dom.find(open);
  std::vector<std::string> lines;
  if (from == std::string::npos) return lines;
  std::istringstream in(dom.substr(from + open.size(), dom.find("</pre>", from) - from - open.size()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The measured lines say that no two texts overlap and that the least
// printed text, at both printed widths, is 7 pt or more.
void expect_legible(const std::vector<std::string>& lines) {
  int least_lines = 0;
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("overlap")) << line;
    if (line.starts_with("least-pt ")) {
      ++least_lines;
      std::istringstream words(line.substr(9));
      double width = 0, least = 0;
      words >> width >> least;
      EXPECT_GE(least, 7.0) << line;
    }
  }
  EXPECT_EQ(least_lines, 2);
}

std::map<std::string, int> HtmlPage::measure_legible(const std::string& chromium, const std::string& page,
                                                     const std::string& sections, const std::string& file) {
  put(file, page.substr(0, page.find("<body>") + 6) + sections + "<script>" + std::string(kMeasureScript) +
                "</script></body></html>\n");
  const Result dom = shell("timeout 120 " + chromium +
                           " --no-sandbox --disable-gpu --hide-scrollbars --window-size=1100,1600 --user-data-dir=" +
                           shell_word(path("profile")) + " --dump-dom file://" + shell_word(path(file)) + " 2>/dev/null");
  EXPECT_EQ(dom.status, 0);
  const std::vector<std::string> lines = measured_lines(dom.out);
  EXPECT_GE(lines.size(), 4u) << dom.out.substr(0, 400);
  expect_legible(lines);
  std::map<std::string, int> counts;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string what;
    int count = 0;
    if (words >> what >> count && (what.ends_with("-texts") || what.ends_with("-figures"))) counts[what] = count;
  }
  return counts;
}

// The texts of every SVG text element of class `cls` in `svg`.
std::set<std::string> texts_of_class(const std::string& svg, const std::string& cls) {
  std::set<std::string> texts;
  const std::string open = "<text class=\"" + cls + "\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t start = svg.find('>', at) + 1;
    texts.insert(svg.substr(start, svg.find("</text>", start) - start));
  }
  return texts;
}

// The cap figure and the LRFD figures of the examples with the cap and an
// LRFD loading: every loading drawn and labelled, no two texts over each
// other, no printed text below 7 pt; cases in number order, and positions
// with 3 decimals at most.
TEST_F(HtmlPage, CapAndLrfdFiguresAreLegibleOnScreenAndInPrint) {
  using nlohmann::json;
  const std::string chromium = browser();
  for (const std::string name : {"two-lane", "largest"}) {
    SCOPED_TRACE(name);
    put_example(name + ".deck");
    const Result r = run("", {"--cap", "--lrfd", "--truck", "66.40", "--lane", "64", "--html", name + ".html", "--json",
                              name + ".json", name + ".deck", name + ".rpt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = get(name + ".html");
    const json doc = json::parse(get(name + ".json"));

    // The LRFD envelope is drawn in the moment diagram beside the
    // families', and every exact and LRFD extreme of a moment carries its
    // value and the case that gives it, as the JSON states them.
    const std::string moments = part(page, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cap-diagram\" id=\"cap-moments\"", "</svg>");
    ASSERT_FALSE(moments.empty());
    for (const std::string line : {"m-largest", "m-smallest", "lrfd-largest", "lrfd-smallest"}) {
      const auto drawn = elements(moments, 0, moments.size(), "polyline", line);
      ASSERT_EQ(drawn.size(), 1u) << line;
      EXPECT_GT(std::count(drawn[0].at("points").begin(), drawn[0].at("points").end(), ','), 5) << line;
    }
    const std::set<std::string> lrfd_labels = texts_of_class(moments, "lrfd-value");
    const std::set<std::string> exact_labels = texts_of_class(moments, "exact-value");
    int labelled = 0;
    for (const auto& [action, sides] : doc["lrfd"]["actions"].items()) {
      if (!action.starts_with("M@")) continue;
      for (const char* side : {"largest", "smallest"}) {
        const json& e = sides[side];
        std::string text = fmt::format("{:.1f}", e["value"].get<double>());
        if (text == "-0.0") text = "0.0";
        if (!e["case"].is_null()) text += fmt::format(" ({})", e["case"].get<int>());
        EXPECT_TRUE(lrfd_labels.contains(text)) << action << " " << side << ": " << text;
        ++labelled;
      }
    }
    for (const json& a : doc["cap"]["governing"]["actions"]) {
      if (!a["action"].get<std::string>().starts_with("M@")) continue;
      for (const char* side : {"largest", "smallest"}) {
        const json& e = a[side];
        if (e["case"].is_null()) continue;
        const std::string text = fmt::format("{:.1f} ({})", e["value"].get<double>(), e["case"].get<int>());
        EXPECT_TRUE(exact_labels.contains(text)) << a["action"] << " " << side << ": " << text;
        ++labelled;
      }
    }
    EXPECT_GT(labelled, 10);

    // Every case in number order, once, the further cases included.
    static const std::regex case_id("<figure class=\"case[^\"]*\" id=\"case-(\\d+)\"");
    std::vector<int> numbers;
    for (std::sregex_iterator m(page.begin(), page.end(), case_id), end; m != end; ++m) numbers.push_back(std::stoi((*m)[1]));
    std::vector<int> expected;
    for (const json& c : doc["cases"]) expected.push_back(c["case"].get<int>());
    EXPECT_GT(expected.size(), static_cast<std::size_t>(doc["cases"][0]["case"].get<int>() + 13));  // further cases too
    EXPECT_EQ(numbers, expected);

    // No number of the page's text with more than 3 decimals, but the wheel
    // fractions (4, as the report prints them) and the skew factor.
    std::string text = std::regex_replace(page.substr(page.find("<body>")),
                                          std::regex("<tr class=\"fractions\">.*?</tr>|<td class=\"ratio\">[^<]*</td>"), "");
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    std::smatch long_number;
    EXPECT_FALSE(std::regex_search(text, long_number, std::regex("\\d\\.\\d{4}"))) << long_number.str();

    if (chromium.empty()) continue;
    // The browser measures the two sections alone: their figures do not
    // depend on the rest of the page, and the rest is most of its weight.
    std::map<std::string, int> counts = measure_legible(
        chromium, page, part(page, "<section id=\"cap\"", "</section>") + part(page, "<section id=\"lrfd\"", "</section>"),
        name + "-measure.html");
    EXPECT_GT(counts["cap-texts"], 40);
    EXPECT_GT(counts["lrfd-figures"], 5);
  }
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
}

// The case figures of the examples, the families' and the further cases'
// (the sweep's here; the cap's and the LRFD's stand in their sections, which
// the test above measures): no two texts over each other on screen, and
// none below 7 pt in print, however many beams share the deck and however
// close two of them stand.
TEST_F(HtmlPage, CaseFiguresAreLegibleOnScreenAndInPrint) {
  const std::string chromium = browser();
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
  // The largest deck with beams 1 and 2 only 2 ft apart, 14 drawing units:
  // their labels and values take rows of their own.
  for (const char* deck : {"two-lane.deck", "three-columns.deck", "largest.deck"}) put_example(deck);
  std::string crowded = get("largest.deck");
  const std::size_t spacings = crowded.find("3.0 6.5 6.5 ");
  ASSERT_NE(spacings, std::string::npos);
  crowded.replace(spacings, 12, "3.0 2.0 11.0");  // spacings of four columns each
  put("crowded.deck", crowded);
  for (const std::string name : {"two-lane", "three-columns", "largest", "crowded"}) {
    SCOPED_TRACE(name);
    const int status = run("", {"--force", "--sweep", "--html", name + ".html", name + ".deck", name + ".rpt"}).status;
    ASSERT_TRUE(status == 0 || status == 65) << status;
    const std::string page = get(name + ".html");
    std::map<std::string, int> counts = measure_legible(
        chromium, page, part(page, "<section id=\"cases\"", "</section>") + part(page, "<section id=\"sweep\"", "</section>"),
        name + "-cases.html");
    EXPECT_GT(counts["case-figures"], 2);
  }
}

// Without the LRFD loading the cap figure draws the families and the exact
// extremes alone.
TEST_F(HtmlPage, CapFigureDrawsTheLrfdEnvelopeOnlyWithTheLrfdLoading) {
  put_example("two-lane.deck");
  ASSERT_EQ(run("", {"--cap", "--html", "p.html", "two-lane.deck", "r.rpt"}).status, 0);
  const std::string moments = part(get("p.html"), "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cap-diagram\" id=\"cap-moments\"", "</svg>");
  ASSERT_FALSE(moments.empty());
  EXPECT_EQ(elements(moments, 0, moments.size(), "polyline", "m-largest").size(), 1u);
  EXPECT_TRUE(elements(moments, 0, moments.size(), "polyline", "lrfd-").empty());
  EXPECT_TRUE(texts_of_class(moments, "lrfd-value").empty());
  // The scale of each diagram names its unit.
  EXPECT_NE(moments.find(">kip-ft</text>"), std::string::npos);
  EXPECT_NE(get("p.html").find(">kips</text>"), std::string::npos);
}

// With the sweep, each placement that governs beyond the families is drawn
// like a case, numbered as the card file numbers it, and the envelope links
// every beam it governs to that figure.
TEST_F(HtmlPage, SweepPlacementsAreDrawnLikeCases) {
  put_example("families-miss-beam-8.deck");
  ASSERT_EQ(run("", {"--lever", "cases", "--sweep", "--html", "p.html", "--cards", "c.txt", "families-miss-beam-8.deck",
                     "r.rpt"}).status,
            0);
  const std::string page = get("p.html");
  const std::string cards = get("c.txt");
  std::size_t card_cases = 0;
  for (std::size_t at = cards.find("61LL"); at != std::string::npos; at = cards.find("61LL", at + 1)) ++card_cases;
  ASSERT_GT(card_cases, 23u);  // the 23 family cases and the governing placements
  std::size_t figures = 0;
  for (std::size_t at = page.find("<figure"); at != std::string::npos; at = page.find("<figure", at + 1)) ++figures;
  EXPECT_EQ(figures, card_cases);

  // Beam 8: 57.750 from two trucks with wheel lines at 49.5, 55.5, 59.5, 65.5.
  const std::size_t row = page.find("id=\"envelope-beam-8\"");
  ASSERT_NE(row, std::string::npos);
  const std::string beam8 = page.substr(row, page.find("</tr>", row) - row);
  EXPECT_NE(beam8.find("<td>57.750</td>"), std::string::npos) << beam8;
  // Its bar shows the governing value, marked as the sweep's; beam 9, where
  // the families hold, keeps the families' shade.
  EXPECT_NE(beam8.find("governing P-load 57.750, from the sweep</title><rect class=\"swept\""), std::string::npos);
  const std::size_t row9 = page.find("id=\"envelope-beam-9\"");
  EXPECT_NE(page.substr(row9, 400).find("governing P-load 43.312</title><rect width"), std::string::npos);
  const std::size_t link = beam8.rfind("href=\"#case-");  // the last link: the sweep placement
  ASSERT_NE(link, std::string::npos) << beam8;
  const std::string id = beam8.substr(link + 7, beam8.find('"', link + 7) - link - 7);
  const std::size_t figure = page.find("<figure class=\"case\" id=\"" + id + "\"");
  ASSERT_NE(figure, std::string::npos) << id;
  const std::string drawn = page.substr(figure, page.find("</figure>", figure) - figure);
  EXPECT_NE(drawn.find("governing placement of the position sweep, 2 trucks"), std::string::npos);
  EXPECT_NE(drawn.find("wheel lines at 49.5, 55.5, 59.5, 65.5"), std::string::npos) << drawn.substr(0, 600);
  EXPECT_GT(std::stoi(id.substr(5)), 23);
}

// The design section of a two-column cap with its dead loads: the four
// envelopes drawn, the critical Strength I values labelled as worked by hand
// (1.25 DC + 1.50 DW + 1.75 LL: at beam 3, x = 20, 1.25 x 103.11 + 1.50 x
// 9.92 + 1.75 x 761.56 = 1476.5; at the centre of column 1, 1.25 x
// (-710.535) + 1.50 x (-59.52) + 1.75 x (-685.404) = -2176.9), the page
// well-formed, and in the browser no two texts over each other and none
// printed below 7 pt.
TEST_F(HtmlPage, DesignSectionDrawsTheEnvelopesLegibly) {
  put_example("two-lane.deck");
  const Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--dc", "103.11", "--dw", "9.92",
                            "--cap-section", "3.5,3.5", "--html", "p.html", "two-lane.deck", "p.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = get("p.html");
  const std::string section = part(page, "<section id=\"design\"", "</section>");
  ASSERT_FALSE(section.empty());
  EXPECT_NE(section.find("<h2>Design forces</h2>"), std::string::npos);
  const std::string svg = part(section, "<svg", "</svg>");
  ASSERT_FALSE(svg.empty());
  const auto paths = elements(svg, 0, svg.size(), "path", "envelope");
  // Four envelopes in each of the two diagrams, moment and shear.
  ASSERT_EQ(paths.size(), 8u);
  std::map<std::string, int> drawn;
  for (const auto& p : paths) {
    ++drawn[p.at("class")];
    EXPECT_GT(std::count(p.at("d").begin(), p.at("d").end(), 'L'), 40) << p.at("class");
  }
  EXPECT_EQ(drawn, (std::map<std::string, int>{{"envelope service-largest", 2}, {"envelope service-smallest", 2},
                                               {"envelope strength-largest", 2}, {"envelope strength-smallest", 2}}));
  for (const std::string unit : {"kip-ft", "kips"}) EXPECT_TRUE(texts_of_class(svg, "unit").contains(unit)) << unit;
  const std::set<std::string> critical = texts_of_class(svg, "critical-value");
  ASSERT_EQ(critical.size(), 4u);
  for (const std::string value : {"1476.5", "-2176.9"}) {
    EXPECT_TRUE(std::any_of(critical.begin(), critical.end(), [&](const std::string& t) { return t.starts_with(value); }))
        << value;
  }
  EXPECT_NE(section.find("<table class=\"design\">"), std::string::npos);

  if (shell("command -v xmllint").status == 0) {
    const Result lint = shell("xmllint --noout " + shell_word(path("p.html")) + " 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.out;
  }
  const std::string chromium = browser();
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
  std::map<std::string, int> counts =
      measure_figure_alone(chromium, page, section, "design-figure", "design-measure.html");
  EXPECT_GT(counts["cap-texts"], 15);
}

// The verdict's section on the light layout of the two-lane cap: the
// resistances as step lines over the Strength I envelopes (Mr+ 1013.863,
// Mr- 1336.692 kip-ft, phi Vn 384.593 kips all along), the four D-regions
// shaded, a ring at every station that fails (M@B3 1476.5 over 1013.9) and
// every rating factor below 1, the rating factor along the cap; legible on
// screen and in print.
TEST_F(HtmlPage, ResistanceSectionDrawsTheVerdictLegibly) {
  put_example("two-lane.deck");
  const Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--dc", "103.11", "--dw", "9.92",
                            "--cap-section", "3.5,3.5", "--resistance", "--rating", "--concrete", "4", "--top-bars",
                            "8#9", "--bottom-bars", "6#9", "--stirrups", "2#5@6", "--html", "v.html", "two-lane.deck",
                            "v.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = get("v.html");
  const std::string section = part(page, "<section id=\"resistance\"", "</section>");
  ASSERT_FALSE(section.empty());
  EXPECT_NE(section.find("VERDICT: NOT ADEQUATE: 26 sections fail, worst M@B3 (Mu/Mr+ 1.456)"), std::string::npos);
  const std::string svg = part(section, "<svg", "</svg>");
  ASSERT_FALSE(svg.empty());
  std::map<std::string, int> drawn;
  for (const char* cls : {"resistance", "envelope", "rating"}) {
    for (const auto& p : elements(svg, 0, svg.size(), "path", cls)) ++drawn[p.at("class")];
  }
  EXPECT_EQ(drawn, (std::map<std::string, int>{{"resistance mr-positive", 1}, {"resistance mr-negative", 1},
                                               {"resistance vr-positive", 1}, {"resistance vr-negative", 1},
                                               {"envelope strength-largest", 2}, {"envelope strength-smallest", 2},
                                               {"rating inventory", 1}, {"rating operating", 1}, {"rating-one", 1}}));
  EXPECT_EQ(elements(svg, 0, svg.size(), "rect", "d-region").size(), 4u);
  // The 26 rows that fail in flexure, stations among them, and the rating
  // factors below 1: at least the stations about beam 3 and the faces.
  EXPECT_GT(elements(svg, 0, svg.size(), "circle", "fails").size(), 20u);
  for (const std::string unit : {"kip-ft", "kips", "RF"}) EXPECT_TRUE(texts_of_class(svg, "unit").contains(unit)) << unit;
  EXPECT_NE(section.find("<table class=\"resistance\">"), std::string::npos);

  if (shell("command -v xmllint").status == 0) {
    const Result lint = shell("xmllint --noout " + shell_word(path("v.html")) + " 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.out;
  }
  const std::string chromium = browser();
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
  std::map<std::string, int> counts =
      measure_figure_alone(chromium, page, section, "resistance-figure", "resistance-measure.html");
  EXPECT_GT(counts["cap-texts"], 20);
}


// The lever rule worked by hand for one line of beams at `beam_x`: a wheel
// line between two beams shares out to each by the distance to the other
// over their spacing; one beyond an outer beam goes wholly to it.
std::vector<double> lever_fractions(const std::vector<double>& beam_x, const std::vector<double>& wheels) {
  std::vector<double> share(beam_x.size(), 0.0);
  for (const double w : wheels) {
    if (w <= beam_x.front()) share.front() += 1;
    else if (w >= beam_x.back()) share.back() += 1;
    for (std::size_t j = 0; j + 1 < beam_x.size(); ++j) {
      if (w > beam_x[j] && w < beam_x[j + 1]) {
        const double s = beam_x[j + 1] - beam_x[j];
        share[j] += (beam_x[j + 1] - w) / s;
        share[j + 1] += (w - beam_x[j]) / s;
      } else if (j > 0 && w == beam_x[j]) {
        share[j] += 1;
      }
    }
  }
  return share;
}

// The numbers of a text "a, b, c".
std::vector<double> numbers_in(const std::string& text) {
  std::vector<double> values;
  static const std::regex number("-?\\d+(\\.\\d+)?");
  for (std::sregex_iterator m(text.begin(), text.end(), number), stop; m != stop; ++m) values.push_back(std::stod(m->str()));
  return values;
}

// A pier with two bearing lines: the two-lane example's five beams at 4, 12,
// 20, 28, 36 behind, an ahead deck of four beams at 5, 6, 25, 35 (spacings
// 5, 1, 19, 10: A1 and A2 too close for their labels to share a row) with
// FORCE 20. The deck section names both lines; the cap
// figure and the design figure draw the back line's beams over the cap and
// the ahead line's under it, each line named; every further case draws and
// tabulates the ahead line's A-loads, each 20 times the lever rule's share
// of the case's wheel lines among the ahead beams; and in the browser no two
// texts of these figures overlap and none prints below 7 pt.
TEST_F(HtmlPage, TwoLinePierDrawsBothLinesLegibly) {
  put_example("two-lane.deck");
  put("ahead.deck", "    0002AHEAD SPAN, FOUR BEAMS\n40.0002.0002.00020.00 420.000 0 23.000  0\n 5.0 1.019.010.0\n"
                    "10.0 20.0\n");
  const Result r = run("", {"--cap", "--lrfd", "--truck", "66.40,41", "--lane", "64,36", "--design", "--dc", "103.11",
                            "--dw", "9.92", "--cap-section", "3.5,3.5", "--ahead", "ahead.deck", "--html", "p.html",
                            "two-lane.deck", "p.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = get("p.html");

  const std::string deck = part(page, "<section id=\"deck\"", "</section>");
  EXPECT_NE(deck.find("<th scope=\"row\">back</th><td>SAMPLE TWO-LANE BRIDGE, 40 FT DECK, FIVE BEAMS</td><td>B1 to B5"
                      "</td><td>5</td><td>16</td>"),
            std::string::npos)
      << deck;
  EXPECT_NE(deck.find("<th scope=\"row\">ahead</th><td>AHEAD SPAN, FOUR BEAMS</td><td>A1 to A4</td><td>4</td>"
                      "<td>20</td>"),
            std::string::npos);
  EXPECT_NE(deck.find("<th scope=\"row\">Position</th><td>5</td><td>6</td><td>25</td><td>35</td></tr>"),
            std::string::npos);

  const std::set<std::string> beams{"B1", "B2", "B3", "B4", "B5", "A1", "A2", "A3", "A4"};
  const std::set<std::string> lines{"back", "ahead"};
  const std::string moments =
      part(page, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cap-diagram\" id=\"cap-moments\"", "</svg>");
  const std::string design = part(part(page, "<section id=\"design\"", "</section>"), "<svg", "</svg>");
  for (const std::string* svg : {&moments, &design}) {
    ASSERT_FALSE(svg->empty());
    EXPECT_EQ(texts_of_class(*svg, "cap-beam-label"), beams);
    EXPECT_EQ(texts_of_class(*svg, "line-label"), lines);
    // The ahead line's beams hang from the cap's underside, below the back line's.
    std::vector<double> back_foot, ahead_top;
    for (const auto& beam : elements(*svg, 0, svg->size(), "rect", "beam")) {
      (beam.at("class") == "beam ahead" ? ahead_top : back_foot)
          .push_back(std::stod(beam.at("y")) + (beam.at("class") == "beam ahead" ? 0 : std::stod(beam.at("height"))));
    }
    ASSERT_EQ(back_foot.size(), 5u);
    ASSERT_EQ(ahead_top.size(), 4u);
    EXPECT_GT(*std::min_element(ahead_top.begin(), ahead_top.end()), *std::max_element(back_foot.begin(), back_foot.end()));
  }

  // Each further case: the wheel lines of its title shared by hand among
  // the ahead beams, times the ahead FORCE of 20.
  const std::string further = part(page, "<section id=\"further\"", "</section>");
  int checked = 0;
  static const std::regex figure_re("<figure class=\"case\" id=\"case-\\d+\">[\\s\\S]*?</figure>");
  for (std::sregex_iterator m(further.begin(), further.end(), figure_re), stop; m != stop; ++m) {
    const std::string figure = m->str();
    const std::size_t wheels_at = figure.find("wheel lines at ") + 15;
    const std::vector<double> wheels = numbers_in(figure.substr(wheels_at, figure.find(';', wheels_at) - wheels_at));
    const std::vector<double> share = lever_fractions({5, 6, 25, 35}, wheels);
    const std::string table = part(figure, "<table class=\"loads ahead\">", "</table>");
    ASSERT_FALSE(table.empty()) << figure.substr(0, 300);
    std::vector<double> loads;
    static const std::regex cell("<td>([^<]*)</td>");
    const std::string row = table.substr(table.find("A-load</th>"));
    for (std::sregex_iterator c(row.begin(), row.end(), cell), end; c != end; ++c) loads.push_back(std::stod((*c)[1]));
    ASSERT_EQ(loads.size(), 4u) << table;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(loads[i], 20 * share[i], 0.0015) << figure.substr(0, 200) << " A" << i + 1;
    // The band under the drawing: every ahead beam labelled, its A-load written.
    const std::set<std::string> labels = texts_of_class(figure, "beam-label");
    for (const char* a : {"A1", "A2", "A3", "A4"}) EXPECT_TRUE(labels.contains(a)) << a;
    std::set<std::string> written;
    for (const double load : loads) written.insert(fmt::format("{:.3f}", load));
    EXPECT_EQ(texts_of_class(figure, "p-value ahead"), written);
    ++checked;
  }
  EXPECT_GT(checked, 3);
  // The LRFD placements write the A-loads under the back line's P-loads.
  const std::string lrfd = part(page, "<section id=\"lrfd\"", "</section>");
  EXPECT_NE(lrfd.find("font-weight=\"700\">A4</text>"), std::string::npos);

  const std::string chromium = browser();
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: no headless Chromium here (scripts/deps installs it)";
  std::map<std::string, int> counts = measure_legible(
      chromium, page, part(page, "<section id=\"cap\"", "</section>") + lrfd + further, "two-lines-measure.html");
  EXPECT_GT(counts["cap-texts"], 40);
  EXPECT_GT(counts["lrfd-figures"], 0);
  EXPECT_GT(counts["case-figures"], 3);
  counts = measure_figure_alone(chromium, page, part(page, "<section id=\"design\"", "</section>"), "design-figure",
                                "two-lines-design-measure.html");
  EXPECT_GT(counts["cap-texts"], 15);
}

}  // namespace
