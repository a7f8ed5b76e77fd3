/*
 * Checks JsonLines, which maps a path such as "b.a[1].a" to the 1-based line of that value in the
 * raw JSON text. valueLine gives 0 for a path that is not there; enclosingLine falls back to the
 * line of the nearest enclosing value that does exist.
 */
#include "model/JsonLines.h"

#include "Printing.h"

#include <gtest/gtest.h>

namespace {

// One path and the line its value should be on; 0 means the path must not be found.
struct Expected {
    const char* path;
    int line;
};

void expectLines(const QByteArray& json, std::initializer_list<Expected> expected) {
    const JsonLines lines(json);
    for (const Expected& each : expected)
        EXPECT_EQ(lines.valueLine(QString::fromUtf8(each.path)), each.line) << each.path;
}

TEST(JsonLinesTest, StringsHoldingQuotesBracesAndBackslashesDoNotOpenOrCloseAnything) {
    const QByteArray json = R"({
  "a": "he said \"}\" and {",
  "b": {
    "a": [1,
      {"a": "ends in a backslash\\"},
      "[{", "}]"
    ],
    "c"
      : true
  },
  "a\"q": 5, "\u0041": null
})";
    expectLines(json, {
                          {"", 1},
                          {"a", 2},
                          {"b", 3},
                          {"b.a", 4},
                          {"b.a[0]", 4},
                          {"b.a[1]", 5},
                          {"b.a[1].a", 5},
                          {"b.a[2]", 6},
                          {"b.a[3]", 6},
                          {"b.c", 9}, // where the value is, not the key
                          {"a\"q", 11},
                          {"A", 11}, // keys as the parser reads them
                          {"b.a[4]", 0},
                          {"c", 0},
                      });
}

TEST(JsonLinesTest, AKeyGivenTwiceCountsWhereTheParserTakesIt) {
    const QByteArray json = "{\"k\": {\"k\": 1},\n"
                            " \"x\": {\"k\": 2,\n"
                            "        \"k\": 3}, \"k\": \"two\n"
                            "lines\", \"after\": 4}";
    expectLines(json, {{"k", 3}, {"x.k", 3}, {"after", 4}});
}

TEST(JsonLinesTest, AFieldMissingFromItsObjectIsPlacedWhereTheObjectBegins) {
    const QByteArray json = "{\n"
                            "  \"list\": [\n"
                            "    {\n"
                            "      \"name\": \"x\"\n"
                            "    }\n"
                            "  ],\n"
                            "  \"other\": {}\n"
                            "}";
    const JsonLines lines(json);
    EXPECT_EQ(lines.enclosingLine(QStringLiteral("list[0].missing")), 3);
    EXPECT_EQ(lines.enclosingLine(QStringLiteral("other.missing")), 7);
    EXPECT_EQ(lines.enclosingLine(QStringLiteral("missing")), 1);
    EXPECT_EQ(lines.enclosingLine(QStringLiteral("list[1]")), 2);
}

} // namespace
