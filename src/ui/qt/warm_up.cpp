#include "ui/qt/warm_up.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include "ui/qt/fonts.h"

namespace veltaro::ui::qt {

namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool g_preparing = false;

// A text as a window shows it: its font, and the box it is drawn in.
struct Text {
  QFont font;
  QString text;
  QRect box;
  int flags;
};

// What a text box shows: the digits and signs a pupil types.
const QString kTyped = QStringLiteral("0123456789,.-");

std::vector<Text> TextsOf(const WindowDesc& desc) {
  const Font windowFont = desc.font.value_or(kDefaultFont);
  std::vector<Text> texts;
  for (const Control& c : desc.controls) {
    if (c.kind == Kind::Line) continue;
    const QRect box(0, 0, c.rect.width / kTwipsPerPixel, c.rect.height / kTwipsPerPixel);
    const bool wraps = c.kind == Kind::Label && !c.autoSize;
    texts.push_back({ToQFont(c.font.value_or(windowFont)),
                     c.kind == Kind::TextBox ? kTyped : Q(c.caption), box,
                     (wraps ? Qt::TextWordWrap : 0) |
                         (c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft)});
  }
  return texts;
}

// The pieces, run one per turn of the event loop once the watched window has drawn its first
// frame. A child of that window: if the window goes, the rest is dropped.
class Preparation : public QObject {
 public:
  Preparation(QWidget* shown, std::deque<std::function<void()>> pieces)
      : QObject(shown), pieces_(std::move(pieces)) {
    g_preparing = true;
    shown->installEventFilter(this);
  }
  ~Preparation() override { g_preparing = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // A timer, so that the frame is flushed to the screen before the first piece runs.
      QTimer::singleShot(0, this, &Preparation::next);
    }
    return false;
  }

 private:
  void next() {
    if (pieces_.empty()) {
      g_preparing = false;
      deleteLater();
      return;
    }
    const auto piece = std::move(pieces_.front());
    pieces_.pop_front();
    piece();
    QTimer::singleShot(0, this, &Preparation::next);
  }

  std::deque<std::function<void()>> pieces_;
};

}  // namespace

void PrepareInIdleTime(QWidget* shown, std::vector<const WindowDesc*> windows) {
  if (!shown) return;
  std::deque<std::function<void()>> pieces;
  for (const WindowDesc* desc : windows) {
    // Filled by the window's first piece: nothing is spent on it before the first frame.
    auto texts = std::make_shared<std::vector<Text>>();
    // The faces and sizes the window uses, and its texts shaped and broken into lines: what
    // building the window measures (captions wrapped to their buttons, labels' size hints).
    pieces.push_back([desc, texts] {
      *texts = TextsOf(*desc);
      for (const Text& t : *texts) QFontMetrics(t.font).boundingRect(t.box, t.flags, t.text);
    });
    // The glyphs, drawn once into an image of the windows' own format: the first paint finds
    // them rendered in the font engines' caches.
    pieces.push_back([texts] {
      QImage image(1, 1, QImage::Format_RGB32);
      QPainter painter(&image);
      for (const Text& t : *texts) {
        painter.setFont(t.font);
        painter.drawText(t.box, t.flags, t.text);
      }
      texts->clear();
    });
  }
  new Preparation(shown, std::move(pieces));
}

bool PreparingInIdleTime() {
  return g_preparing;
}

}  // namespace veltaro::ui::qt
