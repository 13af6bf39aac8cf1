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
    const uint64_t before = PictureRegistry::Revision();
    PictureRegistry::Remove("remote:x");
    EXPECT_FALSE(PictureRegistry::Has("remote:x"));
    EXPECT_GT(PictureRegistry::Revision(), before);
    PictureRegistry::Clear();
}

}  // namespace
