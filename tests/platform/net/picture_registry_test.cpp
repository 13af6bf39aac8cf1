/*
 * Checks how runtime names are derived from addresses and how the picture store keeps, counts and
 * drops what is put into it. The store is static state shared by the whole process, so the two
 * tests that fill it clear it at the start and again at the end. Pictures go in through Put, move
 * the revision on, and leave by Remove, by Clear or when the byte budget is exceeded.
 */
#include "platform/net/picture_registry.h"

#include <gtest/gtest.h>

namespace {

using net::PictureRegistry;

TEST(PictureRegistry, NamesAreStablePerAddressAndDistinct) {
    const std::string a = PictureRegistry::NameForUrl("https://cdn.example/a.png");
    EXPECT_EQ(a, PictureRegistry::NameForUrl("https://cdn.example/a.png"));
    EXPECT_NE(a, PictureRegistry::NameForUrl("https://cdn.example/b.png"));
    EXPECT_TRUE(PictureRegistry::IsRuntimeName(a));
    EXPECT_FALSE(PictureRegistry::IsRuntimeName("badge_install"));
    // The prefix has 7 characters, so this name is 7 + 16 = 23 long.
    EXPECT_EQ(a.size(), std::string("remote:").size() + 16);
}

TEST(PictureRegistry, KeepsPicturesByNameAndCountsChanges) {
    PictureRegistry::Clear();
    const uint64_t start = PictureRegistry::Revision();
    EXPECT_EQ(PictureRegistry::Find("remote:x"), nullptr);
    PictureRegistry::Put("remote:x", std::make_shared<const imageio::Image>(2, 3));
    ASSERT_NE(PictureRegistry::Find("remote:x"), nullptr);
    EXPECT_EQ(PictureRegistry::Find("remote:x")->height, 3);
    EXPECT_GT(PictureRegistry::Revision(), start);
    PictureRegistry::Put("remote:y", nullptr);  // nothing to keep
    EXPECT_FALSE(PictureRegistry::Has("remote:y"));
    // Read again after the null Put, so the later comparison measures the removal alone.
    const uint64_t before = PictureRegistry::Revision();
    PictureRegistry::Remove("remote:x");
    EXPECT_FALSE(PictureRegistry::Has("remote:x"));
    EXPECT_GT(PictureRegistry::Revision(), before);
    PictureRegistry::Clear();
}

TEST(PictureRegistry, KeepsWithinItsBudgetDroppingTheOldestFirst) {
    PictureRegistry::Clear();
    // 10 x 10 pixels at 4 bytes each make 400 bytes, so a budget of 800 holds exactly two such
    // pictures.
    const size_t one = 10 * 10 * 4;
    PictureRegistry::SetBudget(one * 2);
    PictureRegistry::Put("remote:a", std::make_shared<const imageio::Image>(10, 10));
    PictureRegistry::Put("remote:b", std::make_shared<const imageio::Image>(10, 10));
    EXPECT_EQ(PictureRegistry::BytesKept(), one * 2);
    PictureRegistry::Put("remote:a", std::make_shared<const imageio::Image>(10, 10));  // again: now the newest
    // This would make 1200 bytes. Putting remote:a again moved it behind remote:b, so remote:b is
    // now the oldest and goes.
    PictureRegistry::Put("remote:c", std::make_shared<const imageio::Image>(10, 10));
    EXPECT_FALSE(PictureRegistry::Has("remote:b"));
    EXPECT_TRUE(PictureRegistry::Has("remote:a"));
    EXPECT_TRUE(PictureRegistry::Has("remote:c"));
    EXPECT_EQ(PictureRegistry::BytesKept(), one * 2);
    // A picture larger than the whole budget is still kept on its own.
    PictureRegistry::Put("remote:big", std::make_shared<const imageio::Image>(20, 20));
    // 20 x 20 x 4 is 1600 bytes, twice the budget: both older pictures are dropped, yet the new
    // one stays.
    EXPECT_EQ(PictureRegistry::Names(), std::vector<std::string>{"remote:big"});
    PictureRegistry::Remove("remote:big");
    EXPECT_EQ(PictureRegistry::BytesKept(), 0u);
    PictureRegistry::Clear();
}

}  // namespace
