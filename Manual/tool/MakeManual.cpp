// Makes the program's guides from their one HTML source each: "<name>.pdf" through Qt's own PDF
// writing, and with --help also the pages of the help window (one per section, named by the
// section's id) with the Qt Help project that lists them, their contents and their index, and a
// whole "index.htm" for a browser.
//   pk_make_manual <source.html> <output folder> <pdf name> [--help]
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

namespace
{
constexpr int PdfResolution = 300;
constexpr int MarginMm = 18;

// Replaces any existing file at path. The folder has to exist already, since opening a QFile
// creates the file but no folders.
bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // The project file declares UTF-8 in its XML header and main reads the source as UTF-8, so the
    // output has to use the same encoding.
    out.setEncoding(QStringConverter::Utf8);
    out << text;
    return out.status() == QTextStream::Ok;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

bool WritePdf(const QString& source, const QString& path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(PdfResolution);
    // Resolution and page layout are set before print is called, because the document is given no
    // page size of its own and is laid out to the writer's page.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                  QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                  QPageLayout::Millimeter));
    pdf.setTitle(QRegularExpression(QStringLiteral("<title>(.*?)</title>")).match(source).captured(1));
    pdf.setCreator(QStringLiteral("Plankora"));
    QTextDocument document;
    document.setHtml(source);
    document.print(&pdf);
    return QFile::exists(path);
}

// A heading's id as an anchor the page view scrolls to; Qt's rich text knows anchors by name.
QString WithAnchors(const QString& html)
{
    // Group 1 is the whole opening tag and group 2 its id, so a heading with the id "save-as"
    // keeps its tag and gains an anchor named "save-as" directly behind it. Other attributes after
    // the id are let through here, unlike in the stricter patterns of WriteHelp.
    static const QRegularExpression heading(QStringLiteral("(<h3 id=\"([a-z0-9-]+)\"[^>]*>)"));
    QString out = html;
    out.replace(heading, QStringLiteral("\\1<a name=\"\\2\"></a>"));
    return out;
}

// The help pages and their project, one page per <h2 id="..." data-index="...">; each
// <h3 id="..." data-index="..."> in it (a dialog's section) is a section of that page in the
// contents and the index.
bool WriteHelp(const QString& source, const QString& folder)
{
    // Group 1 is the id, group 2 the index words (empty when the attribute is absent) and group 3
    // the heading's inner HTML, which may span lines. The id must come first and only data-index
    // may follow it, otherwise the heading is not matched and gets no entry.
    const QRegularExpression subheading(
        QStringLiteral("<h3 id=\"([a-z0-9-]+)\"(?: data-index=\"([^\"]*)\")?>(.*?)</h3>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression heading(
        QStringLiteral("<h2 id=\"([a-z0-9-]+)\"(?: data-index=\"([^\"]*)\")?>(.*?)</h2>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString title =
        QRegularExpression(QStringLiteral("<title>(.*?)</title>")).match(source).captured(1);
    const int bodyEnd = source.indexOf(QStringLiteral("</body>"));
    QString toc;
    QString keywords;
    QString files;
    // The matches are gathered before any page is written because a page ends where the next
    // heading starts, so each step has to look one match ahead.
    auto match = heading.globalMatch(source);
    QList<QRegularExpressionMatch> sections;
    while (match.hasNext())
        sections.append(match.next());
    // Without a matching h2 heading nothing is written. The project text below also relies on
    // this, as it takes its root page from the first section.
    if (sections.isEmpty())
        return false;
    for (qsizetype i = 0; i < sections.size(); ++i)
    {
        const auto& section = sections.at(i);
        const QString id = section.captured(1);
        const QString name = section.captured(3);
        // With headings at 100 and 900 and the body's end at 1500, the first page takes 100 to 900
        // and the last 900 to 1500. Text before the first heading goes into no help page.
        const qsizetype end = i + 1 < sections.size() ? sections.at(i + 1).capturedStart() : bodyEnd;
        const QString body = source.mid(section.capturedStart(), end - section.capturedStart());
        // Both values go in through one arg call, so a percent sign followed by a digit in the
        // manual's text is not taken for a place marker. Chained calls would replace it.
        const QString page = QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>\n")
                                 .arg(name, WithAnchors(body));
        if (!WriteText(folder + QStringLiteral("/html/") + id + QStringLiteral(".html"), page))
            return false;
        const QString ref = QStringLiteral("html/") + id + QStringLiteral(".html");
        QString subsections;
        // "save; save as" gives the two keywords "save" and "save as", both leading to the same
        // target. Empty pieces are dropped, so a heading without index words adds nothing.
        auto addKeywords = [&keywords](const QString& words, const QString& target) {
            for (const QString& word : words.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                keywords += QStringLiteral("      <keyword name=\"%1\" ref=\"%2\"/>\n")
                                .arg(Escaped(word.trimmed()), target);
        };
        // The keyword for the page's own name also carries the id, which is what Qt Help looks up
        // when it is asked for an identifier instead of a word.
        keywords +=
            QStringLiteral("      <keyword name=\"%1\" id=\"%2\" ref=\"%3\"/>\n").arg(Escaped(name), id, ref);
        addKeywords(section.captured(2), ref);
        auto inner = subheading.globalMatch(body);
        while (inner.hasNext())
        {
            const auto dialog = inner.next();
            const QString target = ref + QLatin1Char('#') + dialog.captured(1);
            // The title goes into an XML attribute, so inline tags such as emphasis are removed
            // first; escaping alone would show them as text in the contents.
            const QString sectionTitle =
                QString(dialog.captured(3)).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            subsections += QStringLiteral("          <section title=\"%1\" ref=\"%2\"/>\n")
                               .arg(Escaped(sectionTitle), target);
            keywords += QStringLiteral("      <keyword name=\"%1\" ref=\"%2\"/>\n")
                            .arg(Escaped(sectionTitle), target);
            addKeywords(dialog.captured(2), target);
        }
        // A page without subsections is a single closed element; otherwise its subsections are
        // nested inside it, which gives the contents tree its second level.
        if (subsections.isEmpty())
            toc += QStringLiteral("        <section title=\"%1\" ref=\"%2\"/>\n").arg(Escaped(name), ref);
        else
            toc += QStringLiteral("        <section title=\"%1\" ref=\"%2\">\n%3        </section>\n")
                       .arg(Escaped(name), ref, subsections);
        files += QStringLiteral("      <file>%1</file>\n").arg(ref);
    }
    const QString project =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
            "  <namespace>org.plankora.manual</namespace>\n  <virtualFolder>manual</virtualFolder>\n"
            "  <filterSection>\n    <toc>\n      <section title=\"%1\" ref=\"html/%2.html\">\n%3"
            "      </section>\n    </toc>\n    <keywords>\n%4    </keywords>\n    <files>\n%5"
            "    </files>\n  </filterSection>\n</QtHelpProject>\n")
            .arg(Escaped(title), sections.first().captured(1), toc, keywords, files);
    // The browser copy is written only after the project succeeded, and it is the unchanged
    // source, without the added anchors.
    return WriteText(folder + QStringLiteral("/manual.qhp"), project) &&
           WriteText(folder + QStringLiteral("/index.htm"), source);
}
} // namespace

int main(int argc, char* argv[])
{
    // Laying out text needs Qt's font system, so the application object has to exist before
    // WritePdf builds its document.
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The program's own name counts as the first argument, so three real ones make four. Wrong
    // usage returns 2, a failed read or write 1.
    if (args.size() < 4)
    {
        std::fprintf(stderr, "usage: pk_make_manual <source.html> <output folder> <pdf name> [--help]\n");
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "pk_make_manual: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString source = QString::fromUtf8(file.readAll());
    const QString folder = args.at(2);
    if (!WritePdf(source, folder + QLatin1Char('/') + args.at(3)))
    {
        std::fprintf(stderr, "pk_make_manual: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    // The option is recognised only directly after the PDF name. The PDF has been written by then
    // and stays even when the help pages fail.
    if (args.size() > 4 && args.at(4) == QStringLiteral("--help") && !WriteHelp(source, folder))
    {
        std::fprintf(stderr, "pk_make_manual: cannot write the help pages\n");
        return 1;
    }
    return 0;
}
