/*
 * Breaks text into lines greedily, measuring with the font the cell is drawn in. The text is split
 * at spaces, and each word goes on the current line if it fits or else opens a new one. A word too
 * long for a line is cut, and its rest goes back into the word list to be handled next.
 */
#include "printing/WordWrapper.h"

#include "printing/PrintDrawing.h"

#include <vector>

namespace Printing
{
namespace
{
struct Word
{
    CString text;
    CString separator;
};

// Spaces in a row give empty words, so "a  b" becomes "a", "" and "b" and keeps both spaces. The
// last word has no separator, and an empty text still gives one empty word, hence one line.
std::vector<Word> SplitWords(const CString& text)
{
    std::vector<Word> words;
    Word current;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == L' ')
        {
            current.separator = L" ";
            words.push_back(current);
            current = Word();
        }
        else
            current.text += text[i];
    }
    words.push_back(current);
    return words;
}
} // namespace

int WordWrapper::Width(const CString& text)
{
    return TextWidth(m_driver, text, m_font);
}

WordWrapper::Result WordWrapper::Wrap(const CString& text, int width)
{
    Result result;
    std::vector<Word> words = SplitWords(text);
    int room = width;
    bool lineEmpty = true;
    const auto newLine = [&] {
        result.text += L"\n";
        ++result.lines;
        room = width;
        lineEmpty = true;
    };
    for (size_t i = 0; i < words.size(); ++i)
    {
        // A copy, because inserting the rest below may move the vector's storage.
        Word word = words[i];
        int wordWidth = Width(word.text);
        if (wordWidth > width)
        {
            if (!lineEmpty)
                newLine();
            // Drop characters from the end until the rest fits; one character always stays, so
            // the loop moves on even when a single character is wider than the line.
            int keep = word.text.GetLength();
            while (keep > 1 && Width(word.text.Left(keep)) > width)
                --keep;
            result.text += word.text.Left(keep);
            const CString rest = word.text.Mid(keep);
            if (!rest.IsEmpty())
            {
                newLine();
                word.text = rest;
                // Placed right after the current word, with its separator, so the next round
                // handles it and cuts it again if it is still too long.
                words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, word);
                continue;
            }
            // A single character wider than the line stands alone on it.
            result.text += word.separator;
            // No room is left, so the next word with any width opens a new line.
            room = 0;
            lineEmpty = false;
            continue;
        }
        else if (wordWidth > room && !lineEmpty)
            newLine();
        result.text += word.text + word.separator;
        // The space counts against the room but not when its own word is tested. With a width of
        // 100, a word of 60 and a space of 5 leave 35, so a word of 40 goes to the next line and
        // the space stays at the end of this one.
        room -= wordWidth + Width(word.separator);
        lineEmpty = false;
    }
    result.height = LineHeight(m_driver, m_font) * result.lines;
    return result;
}
} // namespace Printing
