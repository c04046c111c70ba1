// File, Export and Export DXF in the running program over a small kitchen: the sections the tab
// windows give, read back with Python's csv module, and the layout drawings the DXF export writes
// from the Layouts tab, opened by ezdxf.
#include "tests/app/RunningProgram.h"
#include "tests/common/DialogChecks.h"
#include "tests/common/PythonScript.h"
#include "tests/common/TempFolder.h"

#include "app/ExportCommands.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMViewMgr.h"
#include "bom_window/BandingPartDetailsGridMgr.h"
#include "bom_window/BandingReportsMgr.h"
#include "bom_window/BandingRequirementsGridMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "commands/CmdHistory.h"
#include "diagrams/DiagramOrders.h"
#include "diagrams/LayoutGeometry.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/ProjectServices.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/grid/ui/CUGCtrl.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/QtWnd.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartBanding.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
using Lines = std::vector<std::vector<std::string>>;

const std::vector<std::string> BlankLine{" "};
constexpr int BlankLinesAfterSection = 3;

// Works the modal windows that come up one after another while a command runs: each step waits
// for a new modal window with a button of its text, does its part and presses that button. Other
// modal windows (an optimization's progress) are left alone.
class ModalSteps
{
public:
    struct Step
    {
        QString button;
        std::function<void(QWidget*)> before;
    };

    explicit ModalSteps(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    size_t Done() const { return m_next; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || m_next >= m_steps.size())
            return;
        const Step& step = m_steps[m_next];
        for (auto* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == step.button && button->isVisible() && button->isEnabled())
            {
                m_last = modal;
                ++m_next;
                if (step.before)
                    step.before(modal);
                button->click();
                return;
            }
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

std::vector<std::string> Utf8Row(const std::vector<CString>& row)
{
    std::vector<std::string> texts;
    for (const CString& text : row)
        texts.push_back(ToUtf8(text));
    // A line without fields reads back as one empty field.
    if (texts.empty())
        texts.emplace_back();
    return texts;
}

Lines Utf8Rows(const TextRows& rows)
{
    Lines lines;
    for (const auto& row : rows)
        lines.push_back(Utf8Row(row));
    return lines;
}

// The file's lines cut into its sections at each run of three blank lines.
std::vector<Lines> SplitSections(const Lines& lines)
{
    std::vector<Lines> sections;
    Lines current;
    int blanks = 0;
    for (const auto& line : lines)
    {
        if (line == BlankLine && ++blanks == BlankLinesAfterSection)
        {
            sections.push_back(std::move(current));
            current.clear();
            blanks = 0;
            continue;
        }
        if (line == BlankLine)
            continue;
        current.insert(current.end(), static_cast<size_t>(blanks), BlankLine);
        blanks = 0;
        current.push_back(line);
    }
    EXPECT_TRUE(current.empty() && blanks == 0) << "the file ends with a section's blank lines";
    return sections;
}

bool AnyLineHas(const Lines& lines, const std::string& text)
{
    for (const auto& line : lines)
        for (const auto& field : line)
            if (field.find(text) != std::string::npos)
                return true;
    return false;
}

bool AnyQuestionIs(const CScriptedPromptProvider& prompts, const CString& text)
{
    for (const auto& question : prompts.GetQuestions())
        if (question.text == text)
            return true;
    return false;
}

// The program with a small kitchen of its default database: birch cabinet parts with banded
// fronts and doors, pine face frames, hinges and an hour of assembly.
class FileExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        MaterialsBase* db = GetMaterialsDatabase();
        ASSERT_NE(db, nullptr);
        birch = FindByName(db->GetSheetGoodList(), L"Birch Plywood");
        pine = FindByName(db->GetDimLumberList(), L"Pine (Select)");
        banding = FindByName(db->GetBandingList(), L"Birch Veneer Edge Banding");
        hinge = FindByName(db->GetNonMilledList(), L"Concealed Hinge");
        assembly = FindByName(db->GetLaborList(), L"Assembly");
        ASSERT_TRUE(birch && pine && banding && hinge && assembly);
        Part(L"Side", birch, 23.25, 34.5, 4, {BandingSide::Front});
        Part(L"Door", birch, 17.5, 30, 2, {0, 1, 2, 3});
        Part(L"Stile", pine, 1.5, 30, 4);
        Priced<CNonMilledPart>(hinge, 4);
        Priced<CLaborPart>(assembly, 1);
        UserPrefsBase::GetInstance()->SetBool(PrefId::ExportAnsiFormat, false);
    }

    CPKRDoc& Project() { return program.Document()->GetProject(); }
    ViewMgr& Manager() { return *program.view->GetManager(); }

    void Part(const wchar_t* name, const std::shared_ptr<CMilledMaterial>& material, double width,
              double length, int copies, std::initializer_list<int> bandedSides = {})
    {
        auto* part = new CMilledPart();
        part->SetComponent(Project().GetRootComponent());
        part->SetDescription(name);
        part->SetOwnMaterial(material);
        part->SetThickness(CDimension::FromInches(0.75));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        for (int side : bandedSides)
        {
            EdgeBandingChoice edge;
            edge.SetOwnMaterial(banding);
            part->GetOwnBanding().SetEdge(side, edge);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
    }

    template <class Kind, class Material>
    void Priced(const std::shared_ptr<Material>& material, double amount)
    {
        auto* part = new Kind();
        part->SetComponent(Project().GetRootComponent());
        part->SetMaterial(material);
        part->SetAmount(amount);
        GetCmdHistory().Execute(std::make_shared<CPartInsert<Kind>>(std::vector<Kind*>{part}));
    }

    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    RunningProgram program;
    TempFolder folder;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CDimLumber> pine;
    std::shared_ptr<IBandingMaterial> banding;
    std::shared_ptr<CNonMilledMaterial> hinge;
    std::shared_ptr<CLaborMaterial> assembly;
};

// Every section ticked: each is written as its window shows it, in the dialog's order, and reads
// back with Python's csv module to the same fields.
TEST_F(FileExport, EverySectionGoesOutAsItsWindowShowsItAndReadsBackTheSame)
{
    const CString path = folder.File("kitchen.csv");
    ModalSteps steps({{QStringLiteral("OK"), [](QWidget* modal) {
                           for (const char* section :
                                {"Milled Parts List", "Labor Items", "Other Items List",
                                 "Bill of Materials and Cost Summary", "Layout Diagram Take-Offs",
                                 "Raw Materials Sizes and Prices", "Pricing Summary", "Banding Parts Recap",
                                 "Banding Requirements"})
                               Tick(modal, QString::fromUtf8(section));
                       }}});
    CFileDialog::ScriptAnswers({path});
    program.Run(CmdId::Export);
    ASSERT_EQ(steps.Done(), 1u);
    EXPECT_TRUE(AnyQuestionIs(prompts, L"Export was successful."));

    const std::vector<Lines> sections = SplitSections(ReadCsvWithPython(folder, ToUtf8(path)));
    std::vector<TextRows> materials;
    ExportCommands::BuildMaterialsExportSections(materials);
    constexpr size_t ListSections = 3;
    constexpr size_t BillSections = 7;
    constexpr size_t TakeOffSections = 1;
    constexpr size_t PricingSections = 1;
    constexpr size_t BandingSections = 2;
    ASSERT_EQ(sections.size(), ListSections + BillSections + TakeOffSections + materials.size() +
                                   PricingSections + BandingSections);

    // The lists under their titles, each with its heading and its rows.
    EXPECT_EQ(sections[0].front(), std::vector<std::string>{"Parts"});
    EXPECT_EQ(sections[0].size(), 2u + 3u);
    EXPECT_TRUE(AnyLineHas(sections[0], "Door"));
    EXPECT_EQ(sections[1].front(), std::vector<std::string>{"Labor"});
    EXPECT_TRUE(AnyLineHas(sections[1], "Assembly"));
    EXPECT_EQ(sections[2].front(), std::vector<std::string>{"Other Items"});
    EXPECT_TRUE(AnyLineHas(sections[2], "Concealed Hinge"));

    // The B.O.M. sub-tabs from the cost summary to labor, as the B.O.M. window copies them.
    BOMViewMgr* bills = Manager().GetBOMViewMgr();
    ASSERT_NE(bills, nullptr);
    size_t at = ListSections;
    for (int subTab = 0; subTab < static_cast<int>(BillSections); ++subTab, ++at)
    {
        TextRows shown;
        bills->CopyAsText(shown, subTab);
        EXPECT_EQ(sections[at], Utf8Rows(shown)) << subTab;
        EXPECT_EQ(sections[at].front(),
                  std::vector<std::string>{"B.O.M.: " + ToUtf8(BOMViewMgr::GetCategoryText(subTab))});
        if (subTab != BOMViewMgr::RoughLumber)
        {
            EXPECT_GT(sections[at].size(), 2u) << subTab << ": the kitchen has a bill of this kind";
        }
    }
    EXPECT_TRUE(AnyLineHas(sections[ListSections + BOMViewMgr::SheetGoods], "Birch Plywood"));
    EXPECT_TRUE(AnyLineHas(sections[ListSections + BOMViewMgr::Banding], "Birch Veneer Edge Banding"));

    // The take-off blocks of the layouts window, one per diagram, naming the parts cut.
    auto* layouts = dynamic_cast<LayoutsPanel*>(Manager().GetPanel(ViewType::Layouts));
    ASSERT_TRUE(layouts && layouts->GetController());
    TextRows takeOffs;
    layouts->GetController()->Export(takeOffs);
    EXPECT_EQ(sections[at], Utf8Rows(takeOffs));
    EXPECT_TRUE(AnyLineHas(sections[at], "Door"));
    EXPECT_TRUE(AnyLineHas(sections[at], "Stile"));
    ++at;

    // The raw materials, the banding's with its heading and a line for every banding material.
    for (const TextRows& material : materials)
        EXPECT_EQ(sections[at++], Utf8Rows(material));
    const auto& bandings = GetMaterialsDatabase()->GetBandingList();
    const auto bandingSection = std::find_if(sections.begin(), sections.end(), [](const Lines& s) {
        return !s.empty() && s.front() == std::vector<std::string>{"Edge Banding"};
    });
    ASSERT_NE(bandingSection, sections.end());
    ASSERT_EQ(bandingSection->size(), 2 + bandings.size());
    EXPECT_EQ((*bandingSection)[1].front(), "Banding Material");
    for (size_t i = 0; i < bandings.size(); ++i)
        EXPECT_EQ((*bandingSection)[2 + i].front(), ToUtf8(bandings[i]->GetName())) << i;

    // The Pricing tab's summary, from the materials to the price including taxes.
    EXPECT_TRUE(AnyLineHas(sections[at], "Price including taxes"));
    EXPECT_TRUE(AnyLineHas(sections[at], "Assembly"));
    EXPECT_TRUE(AnyLineHas(sections[at], "Hardware") || AnyLineHas(sections[at], "Other Items"));
    ++at;

    // The Reports window's banding recap and requirements over every banding material.
    auto* reports = dynamic_cast<ReportsViewMgr*>(Manager().GetPanel(ViewType::Reports));
    ASSERT_NE(reports, nullptr);
    PrintSections banded;
    reports->AddPartDetailsPrintSection(banded);
    reports->AddRequirementsPrintSection(banded);
    ASSERT_EQ(banded.size(), 2u);
    EXPECT_EQ(sections[at], Utf8Rows(banded[0]));
    EXPECT_TRUE(AnyLineHas(sections[at], "Door"));
    EXPECT_TRUE(AnyLineHas(sections[at], "Side"));
    EXPECT_FALSE(AnyLineHas(sections[at], "Stile")) << "the stiles have no banding";
    ++at;
    EXPECT_EQ(sections[at], Utf8Rows(banded[1]));
    EXPECT_TRUE(AnyLineHas(sections[at], "Birch Veneer Edge Banding"));
}

// Exported from the Layouts tab, as its F4 does: the folder prompt, the settings sheet it opens
// (a folder for each material chosen there), the prompt again naming the new folder, and one
// drawing per layout diagram, which ezdxf opens without an audit error with the diagram's parts
// and stock on their layers.
TEST_F(FileExport, TheLayoutsGoOutAsDxfFromTheLayoutsTabThroughThePromptAndTheSettings)
{
    UserPrefsBase& prefs = *UserPrefsBase::GetInstance();
    folder.MakeFolder("dxf");
    prefs.SetString(PrefId::DxfExportFolder, folder.Folder("dxf"));
    prefs.SetBool(PrefId::DxfSeparateMaterialFolders, false);
    prefs.SetBool(PrefId::ExportDXFExportConfirm, true);
    Manager().SelectView(ViewType::Layouts);
    DeliverPostedMessages();

    std::vector<QString> promptTexts;
    const auto readPrompt = [&promptTexts](QWidget* modal) {
        for (auto* label : modal->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("DXF files will be saved")))
                promptTexts.push_back(label->text());
    };
    ModalSteps steps({{QStringLiteral("Change export settings"), readPrompt},
                      {QStringLiteral("OK"),
                       [](QWidget* sheet) {
                           Tick(sheet, QStringLiteral("Create a separate folder for each material name"));
                       }},
                      {QStringLiteral("OK"), readPrompt}});
    // F4 pressed where a person works in the Layouts tab: in the layouts window.
    QWidget* window = pkui::GetWidget(program.frame);
    QApplication::setActiveWindow(window);
    Manager().FocusPanel(ViewType::Layouts);
    auto* layouts = dynamic_cast<LayoutsPanel*>(Manager().GetPanel(ViewType::Layouts));
    ASSERT_TRUE(layouts && layouts->GetController() && layouts->GetController()->GetFrame());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(pkui::GetWidget(layouts->GetController()->GetFrame())->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F4);
    ASSERT_EQ(steps.Done(), 3u);
    ASSERT_TRUE(AnyQuestionIs(prompts, L"Your diagrams were successfully exported as DXF files."));
    EXPECT_TRUE(prefs.GetBool(PrefId::DxfSeparateMaterialFolders));
    ASSERT_EQ(promptTexts.size(), 2u);
    const fs::path exportFolder = folder.Path() / "dxf" / "Untitled Project";
    EXPECT_TRUE(promptTexts[1].contains(QString::fromStdString(exportFolder.string())))
        << promptTexts[1].toStdString();

    // What the drawings should show: one per diagram the export lists, with its parts and stock.
    DisplayDiagrams diagrams;
    const auto manager = GetBOMOptMgr(Project().GetOptMgr());
    ASSERT_TRUE(manager);
    CollectLayoutDiagrams(*manager, diagrams);
    ASSERT_GE(diagrams.size(), 2u) << "birch and pine";
    std::vector<std::string> expected;
    for (const auto& diagram : diagrams)
    {
        const auto description = LayoutGeometry::MakeLayoutGeometry(diagram);
        char line[128];
        std::snprintf(line, sizeof line, "%s_%s parts=%zu stock=%.3fx%.3f",
                      ToUtf8(description->KindCode).c_str(), ToUtf8(description->MaterialName).c_str(),
                      description->PartGeometries.size(), description->Width.GetInches(),
                      description->Height.GetInches());
        expected.push_back(line);
    }

    static const std::string script = EzdxfAuditedOpen + R"PY(
layers = sorted({e.dxf.layer for e in msp})
parts = len([e for e in msp if e.dxftype() == 'POLYLINE' and e.dxf.layer == 'Parts'])
substrate = [e for e in msp if e.dxf.layer == 'Substrate']
print('LAYERS', ' '.join(layers), len(substrate), ' '.join(e.dxftype() for e in substrate))
box = extents(substrate)
print('%s parts=%d stock=%.3fx%.3f' % (os.path.basename(os.path.dirname(sys.argv[1])), parts,
                                       box.size.x, box.size.y))
)PY";
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(exportFolder))
    {
        if (!entry.is_regular_file())
            continue;
        EXPECT_EQ(entry.path().extension(), ".DXF") << entry.path();
        const PythonRun run = RunPython(folder, script, {entry.path().string()});
        ASSERT_EQ(run.status, 0) << entry.path() << "\n" << run.output;
        const std::string output = run.output.substr(0, run.output.size() - 1);
        written.push_back(output.substr(output.rfind('\n') + 1));
        EXPECT_NE(run.output.find("LAYERS Labels Parts Substrate Summary"), std::string::npos) << run.output;
    }
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}
} // namespace

namespace
{
// What printing asks of the view manager: the Reports window fills its banding recap and its
// requirements with every banding material, whichever page it shows.
TEST_F(FileExport, TheBandingReportsAreFilledForEveryBandingMaterialOnRequest)
{
    auto* reports = dynamic_cast<ReportsViewMgr*>(Manager().GetPanel(ViewType::Reports));
    ASSERT_TRUE(reports && reports->GetBanding());
    ASSERT_TRUE(Project().OptimizeAsNeeded(-1));
    Manager().ShowAllBandingPartDetails();
    // The sides and the doors are banded.
    EXPECT_EQ(reports->GetBanding()->GetPartDetails().GetData().GetNumRowsConst(), 2);
    Manager().ShowAllBandingRequirements();
    EXPECT_GE(reports->GetBanding()->GetRequirements().GetData().GetNumRowsConst(), 1);
}
} // namespace

namespace
{
// Presses Cancel in an optimization's progress dialog the moment the dialog comes up, before its
// run has started, as a person who changed their mind does.
class CancelEveryOptimization : public QObject
{
public:
    CancelEveryOptimization() { qApp->installEventFilter(this); }
    ~CancelEveryOptimization() override { qApp->removeEventFilter(this); }
    CancelEveryOptimization(const CancelEveryOptimization&) = delete;
    CancelEveryOptimization& operator=(const CancelEveryOptimization&) = delete;
    int pressed = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The dialog is given its caption while it opens, before it lets the run start.
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() != QEvent::WindowTitleChange || !widget || widget->windowTitle().isEmpty())
            return false;
        auto* progress = dynamic_cast<CTaskProgressDialog*>(pkui::FindWindow(widget));
        if (!progress)
            return false;
        if (auto* cancel = qobject_cast<QAbstractButton*>(WidgetOf(progress->GetDlgItem(IDCANCEL))))
        {
            ++pressed;
            cancel->click();
        }
        return false;
    }
};

// Whether any cell of the grid, its heading row included, holds the text.
bool GridHas(CUGCtrl* grid, const CString& text)
{
    for (long r = -1; r < grid->GetNumberRows(); ++r)
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (grid->QuickGetText(c, r).Find(text) >= 0)
                return true;
    return false;
}

// The parts section as the file holds it: its title, its heading, then one line per part.
const Lines& PartsSection(const std::vector<Lines>& sections)
{
    static const Lines none;
    return !sections.empty() && !sections[0].empty() && sections[0][0] == std::vector<std::string>{"Parts"}
               ? sections[0]
               : none;
}

// The dialog's answer: the delimiter's radio button and the sections' check boxes by their texts.
std::vector<ModalSteps::Step> ExportDialogChoosing(std::vector<QString> choices)
{
    return {{QStringLiteral("OK"), [choices](QWidget* modal) {
                 for (const QString& choice : choices)
                     Tick(modal, choice);
             }}};
}
} // namespace

// The parts list goes out with its four cut sizes after the columns it shows, the other lists
// without them; the tab-delimited file reads back with Python's csv module to the parts' sizes.
TEST_F(FileExport, ThePartsListGoesOutWithItsRoughAndFinalCutSizes)
{
    // The rough-cut sizes are those of the last run.
    ASSERT_TRUE(Project().OptimizeAsNeeded(AllTargetKinds));
    const CString path = folder.File("parts.txt");
    ModalSteps steps(ExportDialogChoosing(
        {QStringLiteral("Tab"), QStringLiteral("Milled Parts List"), QStringLiteral("Labor Items")}));
    CFileDialog::ScriptAnswers({path});
    program.Run(CmdId::Export);
    ASSERT_EQ(steps.Done(), 1u);
    EXPECT_TRUE(AnyQuestionIs(prompts, L"Export was successful."));

    const std::vector<Lines> sections = SplitSections(ReadCsvWithPython(folder, ToUtf8(path), "\t"));
    ASSERT_EQ(sections.size(), 2u);
    const Lines& parts = PartsSection(sections);
    const auto& milled = Project().GetMilledParts().GetParts();
    ASSERT_EQ(parts.size(), 2 + milled.size());
    const std::vector<std::string>& heading = parts[1];
    const std::vector<std::string> cutSizes{"Rough Cut Width", "Rough Cut Length", "Final Cut Width",
                                            "Final Cut Length"};
    ASSERT_GT(heading.size(), cutSizes.size());
    EXPECT_EQ(std::vector<std::string>(heading.end() - 4, heading.end()), cutSizes);
    const size_t description =
        static_cast<size_t>(std::find(heading.begin(), heading.end(), "Description") - heading.begin());
    ASSERT_LT(description, heading.size());
    for (size_t i = 0; i < milled.size(); ++i)
    {
        const std::vector<std::string>& row = parts[2 + i];
        const CMilledPart& part = *milled[i];
        ASSERT_EQ(row.size(), heading.size()) << i;
        EXPECT_EQ(row[description], ToUtf8(part.GetDescription())) << i;
        const std::vector<std::string> sizes{
            ToUtf8(part.GetRoughCutWidth().Format()), ToUtf8(part.GetRoughCutLength().Format()),
            ToUtf8(part.GetFinalCutWidth().Format()), ToUtf8(part.GetFinalCutLength().Format())};
        EXPECT_EQ(std::vector<std::string>(row.end() - 4, row.end()), sizes) << i;
        EXPECT_GT(part.GetRoughCutWidth().GetInches(), 0.0) << i << ": the run sized the part";
    }

    ASSERT_FALSE(sections[1].empty());
    EXPECT_EQ(sections[1][0], std::vector<std::string>{"Labor"});
    ASSERT_GE(sections[1].size(), 2u);
    EXPECT_EQ(std::find(sections[1][1].begin(), sections[1][1].end(), "Rough Cut Width"),
              sections[1][1].end())
        << "the labor list has no cut sizes";
}

// The take-offs need current layouts: when the user cancels that optimization the take-off blocks
// are left out, the other sections go out all the same, and the export says what it left out
// instead of calling itself successful.
TEST_F(FileExport, ACancelledOptimizationLeavesTheTakeOffsOutOfTheExportAndSaysSo)
{
    ASSERT_FALSE(Project().GetOptMgr().IsFullyOptimized());
    const CString path = folder.File("cancelled.csv");
    ModalSteps steps(ExportDialogChoosing(
        {QStringLiteral("Milled Parts List"), QStringLiteral("Layout Diagram Take-Offs")}));
    CFileDialog::ScriptAnswers({path});
    {
        CancelEveryOptimization cancel;
        program.Run(CmdId::Export);
        EXPECT_EQ(cancel.pressed, 1) << "the take-offs asked for current layouts once";
    }
    ASSERT_EQ(steps.Done(), 1u);
    EXPECT_FALSE(Project().GetOptMgr().IsFullyOptimized()) << "the run was cancelled";
    EXPECT_TRUE(AnyQuestionIs(prompts, L"The data was exported without the layout diagram take-offs: the "
                                       L"optimization they need was cancelled."));
    EXPECT_FALSE(AnyQuestionIs(prompts, L"Export was successful.")) << "a partial export is no success";
    EXPECT_FALSE(AnyQuestionIs(prompts,
                               L"Plankora could not export the data.\n\nThere was a problem saving the "
                               L"file to disk."));

    const std::vector<Lines> sections = SplitSections(ReadCsvWithPython(folder, ToUtf8(path)));
    ASSERT_EQ(sections.size(), 1u) << "the parts only";
    EXPECT_EQ(PartsSection(sections).size(), 2 + Project().GetMilledParts().GetCount());

    // Not cancelled, the same choice writes the take-offs after the parts.
    ModalSteps again(ExportDialogChoosing(
        {QStringLiteral("Milled Parts List"), QStringLiteral("Layout Diagram Take-Offs")}));
    CFileDialog::ScriptAnswers({path});
    program.Run(CmdId::Export);
    ASSERT_EQ(again.Done(), 1u);
    EXPECT_TRUE(AnyQuestionIs(prompts, L"Export was successful."));
    const std::vector<Lines> written = SplitSections(ReadCsvWithPython(folder, ToUtf8(path)));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(AnyLineHas(written[1], "Door"));
}

// What printing reaches through the view manager: the Reports window's statistics grid, built with
// the report asked for, and the layouts window's take-off list.
TEST_F(FileExport, TheViewManagerReachesTheStatisticsGridAndTheTakeOffList)
{
    auto* reports = dynamic_cast<ReportsViewMgr*>(Manager().GetPanel(ViewType::Reports));
    auto* layouts = dynamic_cast<LayoutsPanel*>(Manager().GetPanel(ViewType::Layouts));
    ASSERT_TRUE(reports && layouts && layouts->GetController());
    ASSERT_NE(reports->GetStatsGrid(), nullptr);
    EXPECT_EQ(Manager().GetStatsReportGrid(), reports->GetStatsGrid());
    EXPECT_EQ(Manager().GetTakeOffGDM(), &layouts->GetController()->GetTakeOffMgr().GetGDM());

    // 1 the Parts Summary, 2 the Materials Details.
    CUGCtrl* partsSummary = Manager().GetReportPrintable(1);
    ASSERT_EQ(partsSummary, reports->GetStatsGrid());
    EXPECT_TRUE(GridHas(partsSummary, L"Total Finished Area"));
    EXPECT_FALSE(GridHas(partsSummary, L"Birch Plywood")) << "the summary is by material kind";
    CUGCtrl* details = Manager().GetReportPrintable(2);
    ASSERT_EQ(details, reports->GetStatsGrid());
    EXPECT_TRUE(GridHas(details, L"Birch Plywood"));
    EXPECT_TRUE(GridHas(details, L"Pine (Select)"));
    EXPECT_FALSE(GridHas(details, L"Total Finished Area")) << "the parts summary made way";
}

// Printing the bills starts with the first B.O.M. grid: the layouts are brought up to date and
// every grid of the B.O.M. window is filled, though the tab was never shown.
TEST_F(FileExport, TheFirstBillPrintedBringsEveryBillUpToDate)
{
    BOMViewMgr* bills = Manager().GetBOMViewMgr();
    ASSERT_NE(bills, nullptr);
    ASSERT_FALSE(Project().GetOptMgr().IsFullyOptimized());
    constexpr int FirstBillGrid = 3;
    constexpr int LastBillGrid = 10;
    CUGCtrl* summary = Manager().GetReportPrintable(FirstBillGrid);
    ASSERT_EQ(summary, bills->GetGrid(0));
    EXPECT_TRUE(Project().GetOptMgr().IsFullyOptimized());
    EXPECT_GT(summary->GetNumberRows(), 0);
    for (int subSection = FirstBillGrid; subSection <= LastBillGrid; ++subSection)
        EXPECT_EQ(Manager().GetReportPrintable(subSection), bills->GetGrid(subSection - FirstBillGrid))
            << subSection;
    EXPECT_TRUE(GridHas(bills->GetGrid(BOMViewMgr::SheetGoods), L"Birch Plywood"));
    EXPECT_TRUE(GridHas(bills->GetGrid(BOMViewMgr::Labor), L"Assembly"));
}
