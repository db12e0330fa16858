// A dark theme and high pixel densities: texts on the fixed row colours are painted dark
// whatever the palette's text colour, the find box's "not found" colour keeps a dark text,
// a theme's large font cuts no number, and the tool bar's drawn pictures are drawn at
// the density asked for, not scaled up.
// Fixture builders first: their field names clash with Qt's keyword macros.
// clang-format off
#include "shell_support.h"
// clang-format on

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "channels/list_page.h"
#include "dialogs/transponder_dialog.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "shell/tool_icons.h"
#include "test_registry.h"

using namespace rivo;
using namespace rivo::testsupport;

namespace {

// The palette of a typical dark desktop theme: light text on dark grey.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// Contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The painted cell's background (its most frequent colour) and the best contrast any of
// its pixels has against it: the core of the text's strokes.
std::pair<QColor, double> PaintedContrast(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, background = colour;
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, Contrast(QColor(colour), QColor(background)));
    return {QColor(background), best};
}

}  // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ShellFolder> folder;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    QPalette lightPalette;

private slots:
    void initTestCase() {
        folder = std::make_unique<ShellFolder>();
        lightPalette = QApplication::palette();
        QApplication::setPalette(DarkPalette());
    }
    void cleanupTestCase() { QApplication::setPalette(lightPalette); }
    void init() {
        window = std::make_unique<MainWindow>();
        PrepareWindow(*window, prompts, *folder);
    }
    void cleanup() {
        window.reset();
        QCOMPARE(prompts.unexpected, 0);
    }

    void rowTextsStayDarkOnTheRowColours() {
        // The fixture's channel 1 is a radio, 2 has neither audio nor video, 3 is TV and
        // 7 is inactive: one row of each colour.
        const ChannelImageSpec spec = MakeChannelImageSpec(ListLayout::Single, 8, 2);
        QVERIFY(OpenThroughDialog(*window, folder->write("Scuro.Bin", BuildChannelImage(spec))));
        window->resize(1000, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PageView* view = window->activePage();
        view->channelTable->clearSelection();
        view->channelTable->setCurrentIndex({});
        const QImage painted = view->channelTable->viewport()->grab().toImage();
        std::map<QRgb, double> byBackground;
        const int nameColumn = PageView::nameColumnOf(view->channelTable);
        QVERIFY(nameColumn >= 0);
        for (const int row : {0, 1, 2, 6}) {
            const QRect cell =
                view->channelTable->visualRect(view->channelModel()->index(row, nameColumn));
            QVERIFY(painted.rect().contains(cell));
            const auto [background, contrast] =
                PaintedContrast(painted, cell.adjusted(1, 1, -1, -1));
            byBackground[background.rgb()] = contrast;
        }
        // Four colours, from the yellow of TV to the grey of an inactive channel.
        QCOMPARE(byBackground.size(), std::size_t{4});
        for (const auto& [background, contrast] : byBackground)
            QVERIFY2(contrast >= 4.5,
                     qPrintable(
                         QStringLiteral("%1 on %2").arg(contrast).arg(QColor(background).name())));

        // The find box's "not found" colour is light too.
        view->findEdit->setText(QStringLiteral("nessun canale si chiama così"));
        const QPalette find = view->findEdit->palette();
        QVERIFY(find.color(QPalette::Base) != DarkPalette().color(QPalette::Base));
        QVERIFY(Contrast(find.color(QPalette::Text), find.color(QPalette::Base)) >= 4.5);
    }

    void aLargeFontCutsNoNumber() {
        // A theme's font of 16 points: every column of the channel and transponder tables
        // still shows five digits whole.
        const QFont usual = QApplication::font();
        QFont large = usual;
        large.setPointSizeF(16);
        QApplication::setFont(large);
        window = std::make_unique<MainWindow>();
        PrepareWindow(*window, prompts, *folder);
        const bool opened = OpenThroughDialog(
            *window, folder->write("Grande.Bin", BuildChannelImage(MakeChannelImageSpec(
                                                     ListLayout::Single, 8, 2))));
        QApplication::setFont(usual);
        QVERIFY(opened);
        // Every cell of the first rows fits its column with room for its margins.
        for (QTableView* table :
             {window->activePage()->channelTable, window->activePage()->transponderTable}) {
            const int name = PageView::nameColumnOf(table);
            QAbstractItemModel* model = table->model();
            for (int row = 0; row < std::min(8, model->rowCount()); ++row)
                for (int c = 0; c < model->columnCount(); ++c) {
                    if (c == name) continue;
                    const QString text = model->index(row, c).data().toString();
                    QVERIFY2(
                        table->fontMetrics().horizontalAdvance(text) + 4 <= table->columnWidth(c),
                        qPrintable(QStringLiteral("%1, row %2: %3")
                                       .arg(model->headerData(c, Qt::Horizontal).toString())
                                       .arg(row + 1)
                                       .arg(text)));
                }
        }
    }

    void linkedChannelsOfTheTransponderDialogAreDarkOnTheirColours() {
        LinkedChannelsModel model;
        model.setRows({GridRow{{"1", "Rai 1"}, kColourChannel},
                       GridRow{{"2", "Radio"}, kColourRadio},
                       GridRow{{"3", "Spento"}, kColourGrey}});
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 1);
            const QVariant foreground = index.data(Qt::ForegroundRole);
            QVERIFY2(foreground.isValid(), "no text colour: the palette's would be used");
            const QColor text = foreground.value<QBrush>().color();
            const QColor fill = index.data(Qt::BackgroundRole).value<QBrush>().color();
            QVERIFY2(Contrast(text, fill) >= 4.5, qPrintable(fill.name()));
        }
    }

    void drawnIconsAreDrawnAtTheDensityAskedFor() {
        for (const ToolGlyph glyph :
             {ToolGlyph::Open, ToolGlyph::DeleteChannels, ToolGlyph::Exit}) {
            const QIcon icon = DrawnToolIcon(glyph);
            for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
                const QPixmap picture = icon.pixmap(QSize(32, 32), ratio);
                // Drawn for the density, not a smaller picture stretched.
                QCOMPARE(picture.size(), QSize(32, 32) * ratio);
                QCOMPARE(picture.devicePixelRatio(), ratio);
            }
            // Disabled looks different from enabled.
            QVERIFY(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage() !=
                    icon.pixmap(QSize(32, 32), QIcon::Normal).toImage());
        }
    }
};

static const int kRegistered = RegisterTest([]() -> QObject* { return new DarkThemeTest; });

#include "test_dark_theme.moc"
