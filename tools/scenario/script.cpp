#include "script.h"

namespace scenario {

using namespace Qt::StringLiterals;

const QStringList& Edits() {
  static const QStringList edits = {
      u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
      u"StartSellingPriceEnter"_s,      u"SmithFeeEnter"_s,           u"NewMaxDurabilityEnter"_s,
      u"RepairsFromEnter"_s,            u"RepairsToEnter"_s,
  };
  return edits;
}

namespace {

const QStringList kCheckBoxes = {u"UseSellingLabel"_s, u"UseMinimumSearch"_s};
const QStringList kButtons = {u"AddRepairs"_s, u"StartCalculation"_s, u"ClearResult"_s};

bool ParseIndex(const QString& word, int* value) {
  bool ok = false;
  *value = word.toInt(&ok);
  return ok && *value >= 0 && !word.startsWith(u'+');
}

// Parses one non-blank, non-comment line; returns the reason when it is malformed.
QString ParseLine(const QString& line, Command* command) {
  const qsizetype space = line.indexOf(u' ');
  const QString verb = line.left(space);
  const QString rest = space < 0 ? QString() : line.mid(space + 1);
  const QStringList words = rest.isEmpty() ? QStringList() : rest.split(u' ');

  if (verb == u"set" || verb == u"paste") {
    const qsizetype nameEnd = rest.indexOf(u' ');
    const QString name = rest.left(nameEnd);
    if (!Edits().contains(name)) return u"'%1' is not an edit of the window"_s.arg(name);
    const QString text = nameEnd < 0 ? QString() : rest.mid(nameEnd + 1);
    if (verb == u"set") {
      *command = Set{name, text};
    } else {
      *command = Paste{name, text};
    }
    return {};
  }
  if (verb == u"pick") {
    bool ok = false;
    const int percent = rest.endsWith(u'%') ? rest.chopped(1).toInt(&ok) : 0;
    if (!ok || percent < 10 || percent > 90 || percent % 10 != 0 ||
        rest != QString::number(percent) + u'%') {
      return u"'%1' is not an item of RepairPercentEnter"_s.arg(rest);
    }
    *command = Pick{rest};
    return {};
  }
  if (verb == u"toggle" || verb == u"click") {
    const QStringList& names = verb == u"toggle" ? kCheckBoxes : kButtons;
    if (words.size() != 1 || !names.contains(words[0])) {
      return u"'%1' is not a %2 of the window"_s.arg(rest, verb == u"toggle" ? u"check box"_s
                                                                              : u"button"_s);
    }
    if (verb == u"toggle") {
      *command = Toggle{words[0]};
    } else {
      *command = Click{words[0]};
    }
    return {};
  }
  if (verb == u"show") {
    if (!words.isEmpty() && words != QStringList{u"brief"_s}) {
      return u"show takes nothing or 'brief', not '%1'"_s.arg(rest);
    }
    *command = Show{!words.isEmpty()};
    return {};
  }
  if (verb == u"cell") {
    Cell cell;
    if (words.size() != 2 || !ParseIndex(words[0], &cell.col) || !ParseIndex(words[1], &cell.row)) {
      return u"cell takes a column and a row, not '%1'"_s.arg(rest);
    }
    *command = cell;
    return {};
  }
  if (verb == u"screenshot") {
    if (rest.isEmpty()) return u"screenshot takes a file name"_s;
    *command = Screenshot{rest};
    return {};
  }
  if (verb == u"chart") {
    if (!rest.isEmpty()) return u"chart takes nothing, not '%1'"_s.arg(rest);
    *command = Chart{};
    return {};
  }
  if (verb == u"screenshot-chart") {
    ChartScreenshot shot;
    if (words.isEmpty() || words.size() > 2 ||
        (words.size() == 2 && !ParseIndex(words[1], &shot.pointAt))) {
      return u"screenshot-chart takes a file name and a number of repairs, not '%1'"_s.arg(rest);
    }
    shot.file = words[0];
    *command = shot;
    return {};
  }
  if (verb == u"zoom-chart") {
    ZoomChart zoom;
    if (words.size() != 2 || !ParseIndex(words[0], &zoom.first) ||
        !ParseIndex(words[1], &zoom.last)) {
      return u"zoom-chart takes the first and the last repairs to show, not '%1'"_s.arg(rest);
    }
    *command = zoom;
    return {};
  }
  if (verb == u"screenshot-screen") {
    if (rest.isEmpty()) return u"screenshot-screen takes a file name"_s;
    *command = ScreenScreenshot{rest};
    return {};
  }
  if (verb == u"copy" || verb == u"current") {
    if (!rest.isEmpty()) return u"%1 takes nothing, not '%2'"_s.arg(verb, rest);
    if (verb == u"copy") {
      *command = Copy{};
    } else {
      *command = Current{};
    }
    return {};
  }
  if (verb == u"save") {
    if (rest.isEmpty()) return u"save takes a file name"_s;
    *command = Save{rest};
    return {};
  }
  return u"unknown command '%1'"_s.arg(verb);
}

}  // namespace

QList<Line> Parse(const QString& script, ParseError* error) {
  QList<Line> lines;
  int number = 0;
  for (QString text : script.split(u'\n')) {
    ++number;
    if (text.endsWith(u'\r')) text.chop(1);
    if (text.trimmed().isEmpty() || text.startsWith(u'#')) continue;
    Line line{number, Show{}};
    const QString reason = ParseLine(text, &line.command);
    if (!reason.isEmpty()) {
      *error = ParseError{number, reason};
      return {};
    }
    lines << line;
  }
  return lines;
}

}  // namespace scenario
