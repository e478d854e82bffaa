/*
 * Checks the enum helpers against a small enum whose names come from an EnumTraits specialization.
 * Parse with only a name ignores case and throws on failure, while TryParse and Parse with a
 * fallback match case exactly and do not throw.
 */
#include "kit/CEnumUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {

enum class Fruit { Apple = 0, Pear = 5, Cherry = 2 };

// The entries are deliberately not in numeric order, so GetValues has to sort them: 0, 2, 5.
template <> struct EnumTraits<Fruit> {
    static constexpr EnumEntry<Fruit> entries[] = {
        {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Cherry, "Cherry"}};
};

namespace {

TEST(CEnumUtils, ValuesInAscendingOrderAndCount) {
    EXPECT_EQ(CEnumUtils::GetValues<Fruit>(), (std::vector<Fruit>{Fruit::Apple, Fruit::Cherry, Fruit::Pear}));
    EXPECT_EQ(CEnumUtils::GetLength<Fruit>(), 3);
}

TEST(CEnumUtils, ParseIgnoresCaseAndFailsOnUnknownNames) {
    EXPECT_EQ(CEnumUtils::Parse<Fruit>("pEAR"), Fruit::Pear);
    EXPECT_THROW(CEnumUtils::Parse<Fruit>("Plum"), engine::ArgumentError);
    EXPECT_THROW(CEnumUtils::Parse<Fruit>(""), engine::ArgumentError);
}

TEST(CEnumUtils, TryParseIsCaseSensitiveAndFallsBackToTheDefault) {
    Fruit fruit = Fruit::Pear;
    EXPECT_TRUE(CEnumUtils::TryParse("Cherry", fruit, Fruit::Pear));
    EXPECT_EQ(fruit, Fruit::Cherry);
    EXPECT_FALSE(CEnumUtils::TryParse("cherry", fruit, Fruit::Pear));
    EXPECT_EQ(fruit, Fruit::Pear);
    EXPECT_FALSE(CEnumUtils::TryParse("cherry", fruit));
    // A failed TryParse overwrites the output; with no default given it becomes the enumerator
    // with value 0.
    EXPECT_EQ(fruit, Fruit::Apple);
    EXPECT_EQ(CEnumUtils::Parse("", Fruit::Cherry), Fruit::Cherry);
    EXPECT_EQ(CEnumUtils::Parse("Plum", Fruit::Cherry), Fruit::Cherry);
    EXPECT_EQ(CEnumUtils::Parse("Pear", Fruit::Cherry), Fruit::Pear);
}

} // namespace
} // namespace game
