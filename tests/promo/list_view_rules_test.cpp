/*
 * Checks how PlanIconRow turns a list text into the plan of an icon row, with no game objects
 * involved. Each case writes a small JSON list, passes it on with a chooser function that takes
 * the place of chance, and reads the returned plan: the icons, an optional width, a changed flag
 * and an error text. The flag and the error are independent, so one plan can carry icons and an
 * error together. Fixed choosers make the order of the icons predictable.
 */
#include "promo/list_view_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using promo::PlanIconRow;

// Picks j = index every time: the shuffle keeps the array's order.
int Keep(int) { return 0; }

// The texts go in unescaped, so a quote or backslash in a name or type would break the JSON. The
// name also ends both links, which lets a test tell from a link whose it is.
std::string Element(const std::string& name, const std::string& type) {
    return R"({"app_name":")" + name + R"(","img_link":"https://cdn/)" + name + R"(.png","store_link":"https://store/)" +
           name + R"(","type_app":")" + type + R"("})";
}

// Elements are joined as they come, so a test can also put malformed or non-object items into the
// array.
std::string List(const std::vector<std::string>& elements) {
    std::string s = R"({"list_view_ads":[)";
    for (size_t i = 0; i < elements.size(); ++i) s += (i ? "," : "") + elements[i];
    return s + "]}";
}

// A row is 210 per icon plus 5 wide: 215, 425, 635 for one to three icons. With Keep the first
// element of a type wins, so types puzzle, puzzle, word leave a and c, and the dropped b takes up
// no width.
TEST(IconRow, OneIconPerAppTypeAndTheRowWidth) {
    struct Case {
        const char* name;
        std::vector<std::string> elements;
        std::vector<std::string> expectNames;
        float expectWidth;
    } cases[] = {
        {"three of one type", {Element("a", "puzzle"), Element("b", "puzzle"), Element("c", "puzzle")}, {"a"}, 215},
        {"one", {Element("a", "puzzle")}, {"a"}, 215},
        {"two types", {Element("a", "puzzle"), Element("b", "word")}, {"a", "b"}, 425},
        {"a repeat in between", {Element("a", "puzzle"), Element("b", "puzzle"), Element("c", "word")}, {"a", "c"}, 425},
        {"repeat last", {Element("a", "x"), Element("b", "y"), Element("c", "z"), Element("d", "x")},
         {"a", "b", "c"}, 635},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = PlanIconRow(List(c.elements), Keep);
        EXPECT_TRUE(plan.changed);
        EXPECT_TRUE(plan.error.empty()) << plan.error;
        std::vector<std::string> names;
        for (const auto& icon : plan.icons) names.push_back(icon.app_name);
        EXPECT_EQ(names, c.expectNames);
        // The width is optional and must be checked before it is dereferenced. A failure here
        // leaves the whole test, not just this case.
        ASSERT_TRUE(plan.width);
        EXPECT_FLOAT_EQ(*plan.width, c.expectWidth);
    }
    const auto one = PlanIconRow(List({Element("a", "puzzle")}), Keep);
    ASSERT_EQ(one.icons.size(), 1u);
    EXPECT_EQ(one.icons[0].url_image, "https://cdn/a.png");
    EXPECT_EQ(one.icons[0].url_store, "https://store/a");
    EXPECT_EQ(one.icons[0].type_app, "puzzle");
    // Positions start at 100 and step by 210, so index 3 stands at 3 * 210 + 100 = 730.
    EXPECT_FLOAT_EQ(promo::IconX(0), 100);
    EXPECT_FLOAT_EQ(promo::IconX(3), 730);
}

// A missing type_app and an empty one are skipped alike and the build goes on: four elements leave
// two icons, 2 * 210 + 5 = 425 wide.
TEST(IconRow, ElementsWithoutAnAppTypeAreDropped) {
    const auto plan = PlanIconRow(List({R"({"app_name":"n","store_link":"https://s"})", Element("a", "x"),
                                        R"({"app_name":"m","type_app":""})", Element("b", "y")}),
                                  Keep);
    ASSERT_EQ(plan.icons.size(), 2u);
    EXPECT_EQ(plan.icons[0].app_name, "a");
    EXPECT_EQ(plan.icons[1].app_name, "b");
    EXPECT_FLOAT_EQ(*plan.width, 425);
    // Nothing with a type at all: the width is left as it was.
    const auto none = PlanIconRow(List({R"({"app_name":"n"})"}), Keep);
    EXPECT_TRUE(none.changed);
    EXPECT_TRUE(none.icons.empty());
    EXPECT_FALSE(none.width);
}

TEST(IconRow, TheShuffleSwapsEachIndexWithTheOnePicked) {
    // count 3: index 0 swaps with 0+2, index 1 with 1+1, index 2 with itself -> c, b, a.
    std::vector<int> asked;
    // The argument is how many places are still open and the result is an offset from the current
    // index. Returning n - 1 picks the last place: a, b, c becomes c, b, a, then c, a, b, and the
    // last index stays.
    auto far = [&](int n) {
        asked.push_back(n);
        return n - 1;
    };
    const auto plan = PlanIconRow(List({Element("a", "1"), Element("b", "2"), Element("c", "3")}), far);
    std::vector<std::string> names;
    for (const auto& icon : plan.icons) names.push_back(icon.app_name);
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(asked, (std::vector<int>{3, 2, 1}));
}

// An empty text or one without list_view_ads is quietly ignored, while one that does not parse
// leaves the row alone and reports an error. Once the key is found the row counts as changed, even
// for an empty array.
TEST(IconRow, TextsThatAreNoListChangeNothing) {
    struct Case {
        const char* json;
        bool expectChanged;
        bool expectError;
    } cases[] = {
        {"", false, false},
        {R"({"smart_house_ads":[]})", false, false},
        {R"({"list_view_ads":[)", false, true},
        {R"(garbage)", false, true},
        {R"({"list_view_ads":{"a":1}})", true, true},  // clears the row, builds nothing
        {R"({"list_view_ads":[]})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto plan = PlanIconRow(c.json, Keep);
        EXPECT_EQ(plan.changed, c.expectChanged);
        EXPECT_EQ(!plan.error.empty(), c.expectError) << plan.error;
        EXPECT_TRUE(plan.icons.empty());
        EXPECT_FALSE(plan.width);
    }
}

// The bad element stands between two good ones: a must survive, and the absence of b shows that
// the build stops there instead of skipping on.
TEST(IconRow, ABadElementEndsTheBuildKeepingTheIconsBefore) {
    for (const char* bad : {R"({"type_app":["x"]})", R"("text")", R"(null)", R"({"app_name":{"x":1},"type_app":"q"})"}) {
        SCOPED_TRACE(bad);
        const auto plan = PlanIconRow(List({Element("a", "x"), bad, Element("b", "y")}), Keep);
        EXPECT_FALSE(plan.error.empty());
        ASSERT_EQ(plan.icons.size(), 1u);
        EXPECT_EQ(plan.icons[0].app_name, "a");
        EXPECT_FLOAT_EQ(*plan.width, 215);
    }
}

// With 200 different types the duplicate rule drops nothing, so only the cap shortens the row. The
// cut is reported as an error, yet the capped icons and their width are still delivered.
TEST(IconRow, ManyAppTypesAreCut) {
    std::vector<std::string> elements;
    for (int i = 0; i < 200; ++i) elements.push_back(Element("app" + std::to_string(i), "type" + std::to_string(i)));
    const auto plan = PlanIconRow(List(elements), Keep);
    EXPECT_EQ(plan.icons.size(), promo::kMaxListIcons);
    EXPECT_FALSE(plan.error.empty());
    EXPECT_FLOAT_EQ(*plan.width, promo::RowWidth(promo::kMaxListIcons));
}

}  // namespace
