/*
 * Walks once through an XML text and refuses it when its nesting, attributes, namespaces or tag
 * length pass the given bounds. Run jumps from one "<" to the next and hands each to Markup, which
 * skips comments, CDATA and processing instructions and turns tags into Open and Close. Those two
 * keep the stack of open elements and the sum of namespace declarations in force. A refusal is a
 * text in refusal_, which Run looks at after every piece of markup.
 */
#include "erp/soap/xmlShape.h"

#include "foundation/text/translate.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Characters between two questions whether the reading is cancelled.
constexpr std::size_t cancelCheckChars = 64 * 1024;

// Widens an ASCII literal to the scan's character type, so that the same literals serve the byte
// scan and the UTF-16 scan.
template <class Char> std::basic_string<Char> Ascii(std::string_view text) {
    return std::basic_string<Char>(text.begin(), text.end());
}

template <class Char> bool IsSpace(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\n');
}

// One pass over the text, O(n): the markup found with find(), the stack of open elements with
// the namespace declarations each brought.
template <class Char> class TShapeScan {
    using View = std::basic_string_view<Char>;
    static constexpr std::size_t none = View::npos;

public:
    TShapeScan(View text, const TviewerXmlBounds& bounds, const TviewerReadCancelled& cancelled)
        : text_(text), bounds_(bounds), cancelled_(cancelled) {}

    TviewerXmlShape Run() {
        std::size_t pos = 0;
        std::size_t checkedAt = 0;
        while ((pos = text_.find(Char('<'), pos)) != none) {
            // The question is put only at a "<" and at least 64 K characters after the last one,
            // so its cost does not grow with the number of tags.
            if (pos - checkedAt >= cancelCheckChars) {
                checkedAt = pos;
                if (cancelled_ && cancelled_())
                    return {TviewerXmlShape::Verdict::Cancelled, {}};
            }
            // A position of none ends the loop, since a search from there finds nothing; the
            // refusal must be looked at first, as it comes with none too.
            pos = Markup(pos);
            if (!refusal_.isEmpty())
                return {TviewerXmlShape::Verdict::Refused, refusal_};
        }
        return {};
    }

private:
    struct TStartTag {
        std::size_t end = none; // its ">"; none when the text ends inside it or it is no XML
        int attributes = 0;
        int namespaces = 0;
        bool empty = false; // "<name/>"
    };

    // The markup at `lt` checked; where the scan goes on (none: at the end).
    std::size_t Markup(std::size_t lt) {
        // Comments and CDATA also begin with "<!", so they have to be told apart before the test
        // for a document type definition below.
        if (StartsWith(lt, "<!--"))
            return After(lt, "-->");
        if (StartsWith(lt, "<![CDATA["))
            return After(lt, "]]>");
        if (StartsWith(lt, "<?"))
            return After(lt, "?>");
        if (StartsWith(lt, "<!")) {
            refusal_ = Translate(QStringLiteral("Die Antwort enthält eine Dokumenttypdefinition."));
            return none;
        }
        if (StartsWith(lt, "</")) {
            const std::size_t end = text_.find(Char('>'), lt);
            if (end == none || TooLong(lt, end))
                return none;
            // The name of the end tag is not compared with the open element; a mismatch is left to
            // the reader.
            Close();
            return end + 1;
        }
        const TStartTag tag = StartTag(lt);
        if (tag.end == none || !refusal_.isEmpty())
            return none;
        Open(tag);
        return tag.end + 1;
    }

    bool StartsWith(std::size_t at, std::string_view ascii) const {
        return text_.substr(at, ascii.size()) == View(Ascii<Char>(ascii));
    }

    std::size_t After(std::size_t from, std::string_view ascii) const {
        const std::size_t end = text_.find(Ascii<Char>(ascii), from);
        return end == none ? none : end + ascii.size();
    }

    // Counts from the "<" up to and including `at`: with a bound of 8192 a ">" at offset 8191
    // still passes, one at offset 8192 is refused.
    bool TooLong(std::size_t lt, std::size_t at) {
        if (qsizetype(at - lt) < bounds_.maxTagChars)
            return false;
        refusal_ = Translate(QStringLiteral("Ein Element der Antwort ist länger als %1 Zeichen."))
                       .arg(bounds_.maxTagChars);
        return true;
    }

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text_.size() && IsSpace(text_[at]))
            ++at;
        return at;
    }

    // "<name", then attributes (name, "=", a quoted value), then ">" or "/>".
    TStartTag StartTag(std::size_t lt) {
        TStartTag tag;
        std::size_t at = Name(lt + 1);
        for (;;) {
            at = SkipSpace(at);
            // Every early return leaves tag.end at none, which stops the scan; the document is
            // refused only if refusal_ was set as well.
            if (TooLong(lt, at) || at >= text_.size())
                return tag;
            if (text_[at] == Char('>') || text_[at] == Char('/')) {
                tag.empty = text_[at] == Char('/');
                if (tag.empty && (at + 1 >= text_.size() || text_[at + 1] != Char('>')))
                    return tag;
                tag.end = tag.empty ? at + 1 : at;
                return tag;
            }
            const std::size_t nameStart = at;
            at = Name(at);
            const View name = text_.substr(nameStart, at - nameStart);
            at = SkipSpace(at);
            if (at >= text_.size() || text_[at] != Char('='))
                return tag;
            at = SkipSpace(at + 1);
            if (at >= text_.size() || (text_[at] != Char('"') && text_[at] != Char('\'')))
                return tag;
            // The value is skipped as a whole, so a ">" or "/" inside quotes does not end the tag.
            const std::size_t closingQuote = text_.find(text_[at], at + 1);
            if (closingQuote == none || TooLong(lt, closingQuote))
                return tag;
            at = closingQuote + 1;
            if (name == View(Ascii<Char>("xmlns")) || name.starts_with(Ascii<Char>("xmlns:")))
                ++tag.namespaces;
            // Namespace declarations count as attributes too. With a bound of 64 the 65th
            // attribute refuses the document.
            if (++tag.attributes > bounds_.maxAttributes) {
                refusal_ = Translate(QStringLiteral("Ein Element der Antwort hat mehr als %1 "
                                                    "Attribute."))
                               .arg(bounds_.maxAttributes);
                return tag;
            }
        }
    }

    // Where the name that starts at `at` ends.
    std::size_t Name(std::size_t at) const {
        while (at < text_.size() && !IsSpace(text_[at]) && text_[at] != Char('=') &&
               text_[at] != Char('>') && text_[at] != Char('/'))
            ++at;
        return at;
    }

    // The declarations of an element are in force for itself and what lies below it.
    void Open(const TStartTag& tag) {
        // Checked before the empty-element case, because an empty element's own declarations are
        // in force while it is read. With 60 in force and a bound of 64, a tag bringing 5 is
        // refused.
        if (inScope_ + tag.namespaces > bounds_.maxNamespacesInScope) {
            refusal_ = Translate(QStringLiteral("In der Antwort gelten mehr als %1 Namensräume "
                                                "zugleich."))
                           .arg(bounds_.maxNamespacesInScope);
            return;
        }
        // An empty element gets no end tag, so pushing it would leave the stack one too deep for
        // the rest of the scan.
        if (tag.empty)
            return;
        if (int(open_.size()) >= bounds_.maxDepth) {
            refusal_ =
                Translate(QStringLiteral("Die Antwort ist tiefer als %1 Ebenen verschachtelt."))
                    .arg(bounds_.maxDepth);
            return;
        }
        open_.push_back(tag.namespaces);
        inScope_ += tag.namespaces;
    }

    void Close() {
        // An end tag with nothing open changes nothing here, so inScope_ cannot fall below zero.
        if (open_.empty())
            return;
        inScope_ -= open_.back();
        open_.pop_back();
    }

    const View text_;
    // Both are references to the caller's objects, so a scan must not outlive the call that made
    // it.
    const TviewerXmlBounds& bounds_;
    const TviewerReadCancelled& cancelled_;
    std::vector<int> open_; // the namespace declarations each open element brought
    int inScope_ = 0;
    QString refusal_;
};

} // namespace

TviewerXmlShape CheckXmlShape(QByteArrayView utf8, const TviewerXmlBounds& bounds,
                              const TviewerReadCancelled& cancelled) {
    // Positions are bytes here, so maxTagChars counts bytes; in the overload below it counts
    // UTF-16 units.
    return TShapeScan<char>({utf8.data(), std::size_t(utf8.size())}, bounds, cancelled).Run();
}

TviewerXmlShape CheckXmlShape(QStringView text, const TviewerXmlBounds& bounds,
                              const TviewerReadCancelled& cancelled) {
    return TShapeScan<char16_t>({text.utf16(), std::size_t(text.size())}, bounds, cancelled).Run();
}
