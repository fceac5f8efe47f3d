#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Font.h"

using engine::Fonts;

namespace {

struct Breaking {
    std::string Text;
    // The line is as wide as this text at the size used.
    std::string WidthOf;
    std::vector<std::string> Lines;
};

// A one-letter Russian preposition or conjunction goes to the next line with its word, also in a
// chain and after a capital; a pair too wide for any line still breaks; Latin "a" is a word
// like any other.
TEST(Fonts, OneLetterRussianWordsStayWithTheWordAfterThem) {
    ASSERT_TRUE(Fonts::Available());
    const int size = 40;
    const std::vector<Breaking> cases = {
        {"Зарядка с видео", "Зарядка с", {"Зарядка", "с видео"}},
        {"Гуляем и в лесу", "Гуляем и в", {"Гуляем", "и в лесу"}},
        {"Ёжик. А мы", "Ёжик. А", {"Ёжик.", "А мы"}},
        {"Прыгаем к маме", "Прыгаем к", {"Прыгаем", "к маме"}},
        {"с упражнениями", "упражнениями", {"с", "упражнениями"}},
        {"Take a mat", "Take a", {"Take a", "mat"}},
        {"Ходим в носках", "Ходим в носках", {"Ходим в носках"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto& layout = Fonts::Layout(c.Text, size, false, Fonts::Width(c.WidthOf, size, false));
        EXPECT_EQ(layout.Lines, c.Lines);
        EXPECT_FALSE(layout.SplitWords);
    }
}

}  // namespace
