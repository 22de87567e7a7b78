// The test driver: plays a script of the desktop scenario runner's language on the page's own
// controls, as a user would act on them, and prints the same transcript lines as the runner
// (tools/scenario/driver*.cpp). The page loads it only under ?test. Its parser answers every
// malformed line as the runner's does (tools/scenario/script.cpp); the verbs that need the
// desktop program's windows, files or screen are refused before anything runs.
'use strict';

(() => {
  // The page's controls by kind, the edits in the order adding repairs reads them.
  const { EDITS, CHECKS: CHECK_BOXES, BUTTONS, TOTALS } = window.tolvenar;
  const PERCENTS = ['10%', '20%', '30%', '40%', '50%', '60%', '70%', '80%', '90%'];
  // The verbs of the desktop program alone: its screen, its files, its tooltips, its menu bar,
  // its windows and the keys of its controls, and its smiths' window's names, selection,
  // verdict lines and store.
  const DESKTOP_ONLY = ['screenshot', 'screenshot-chart', 'screenshot-screen', 'save',
                        'screenshot-save', 'tip', 'screenshot-smiths', 'menu', 'press',
                        'windows', 'verdict', 'store', 'smiths', 'smith-name', 'select-smiths',
                        'import-smiths', 'export-smiths'];

  // ---- The parser, as the runner's: QString's rules where they matter. ----
  const QT_SPACE = /^[\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]*$/;

  // QString::toInt: ASCII white space around, one sign, decimal digits within an int.
  function toInt(word) {
    const m = /^[\t\n\v\f\r ]*([+-]?)([0-9]+)[\t\n\v\f\r ]*$/.exec(word);
    if (!m) return null;
    const value = Number(m[1] + m[2]);
    return value >= -2147483648 && value <= 2147483647 ? value : null;
  }

  function parseIndex(word) {
    const value = toInt(word);
    return value !== null && value >= 0 && !word.startsWith('+') ? value : null;
  }

  function twoIndices(line) {
    if (line.words.length !== 2) return null;
    const first = parseIndex(line.words[0]);
    const second = parseIndex(line.words[1]);
    return first !== null && second !== null ? [first, second] : null;
  }

  const isPercentItem = (item) => PERCENTS.includes(item);

  function editText(kind) {
    return (line) => {
      const nameEnd = line.rest.indexOf(' ');
      const name = nameEnd < 0 ? line.rest : line.rest.slice(0, nameEnd);
      if (!EDITS.includes(name)) return { reason: `'${name}' is not an edit of the window` };
      return { command: { verb: kind, edit: name, text: nameEnd < 0 ? '' : line.rest.slice(nameEnd + 1) } };
    };
  }

  function bare(verb) {
    return (line) => (line.rest !== '' ? { reason: `${line.verb} takes nothing, not '${line.rest}'` }
                                        : { command: { verb } });
  }

  // One key as the desktop runner reads it (Qt's portable key names): modifiers joined by '+'
  // to a key's name or a single character, and no second key after a comma.
  const KEY_NAMES = new Set(['Esc', 'Escape', 'Tab', 'Backtab', 'Backspace', 'Return', 'Enter',
    'Ins', 'Insert', 'Del', 'Delete', 'Pause', 'Print', 'SysReq', 'Home', 'End', 'Left', 'Up',
    'Right', 'Down', 'PgUp', 'PgDown', 'Space', 'Menu', 'Help', 'Clear']);
  function isOneKey(text) {
    if (text === '' || (text.includes(',') && text !== ',' && !text.endsWith('+,'))) return false;
    const parts = text.length > 1 && text.endsWith('+') ? [...text.slice(0, -1).split('+').slice(0, -1), '+']
      : text.split('+');
    const key = parts.pop();
    if (!parts.every((m) => ['Ctrl', 'Shift', 'Alt', 'Meta', 'Num'].includes(m))) return false;
    return [...key].length === 1 || KEY_NAMES.has(key) || /^F([1-9]|[12][0-9]|3[0-5])$/.test(key);
  }

  function fileName(verb) {
    return (line) => (line.rest === '' ? { reason: `${line.verb} takes a file name` }
                                       : { command: { verb, file: line.rest } });
  }

  const VERBS = {
    set: editText('set'),
    paste: editText('paste'),
    pick: (line) => (isPercentItem(line.rest) ? { command: { verb: 'pick', item: line.rest } }
      : { reason: `'${line.rest}' is not an item of RepairPercentEnter` }),
    toggle: (line) => (line.words.length === 1 && CHECK_BOXES.includes(line.words[0])
      ? { command: { verb: 'toggle', name: line.words[0] } }
      : { reason: `'${line.rest}' is not a check box of the window` }),
    click: (line) => (line.words.length === 1 && BUTTONS.includes(line.words[0])
      ? { command: { verb: 'click', name: line.words[0] } }
      : { reason: `'${line.rest}' is not a button of the window` }),
    show: (line) => {
      if (line.words.length > 0 && !(line.words.length === 1 && line.words[0] === 'brief')) {
        return { reason: `show takes nothing or 'brief', not '${line.rest}'` };
      }
      return { command: { verb: 'show', brief: line.words.length > 0 } };
    },
    cell: (line) => {
      const at = twoIndices(line);
      return at ? { command: { verb: 'cell', col: at[0], row: at[1] } }
        : { reason: `cell takes a column and a row, not '${line.rest}'` };
    },
    screenshot: fileName('screenshot'),
    chart: bare('chart'),
    'screenshot-chart': (line) => {
      const w = line.words;
      if (w.length === 0 || w.length > 2 || (w.length === 2 && parseIndex(w[1]) === null)) {
        return { reason: `screenshot-chart takes a file name and a number of repairs, not '${line.rest}'` };
      }
      return { command: { verb: 'screenshot-chart' } };
    },
    'zoom-chart': (line) => {
      const at = twoIndices(line);
      return at ? { command: { verb: 'zoom-chart', first: at[0], last: at[1] } }
        : { reason: `zoom-chart takes the first and the last repairs to show, not '${line.rest}'` };
    },
    'screenshot-screen': fileName('screenshot-screen'),
    copy: bare('copy'),
    save: fileName('save'),
    current: bare('current'),
    'screenshot-save': fileName('screenshot-save'),
    tip: (line) => {
      if (line.words.length === 1 && (EDITS.includes(line.words[0]) || TOTALS.includes(line.words[0]))) {
        return { command: { verb: 'tip' } };
      }
      return twoIndices(line) ? { command: { verb: 'tip' } }
        : { reason: `tip takes an edit's or a total's name, or a column and a row, not '${line.rest}'` };
    },
    smith: (line) => {
      const w = line.words;
      if ((w.length !== 2 && w.length !== 4) || w.includes('')) {
        return { reason: `smith takes a fee, a percent and maybe a range of repairs, not '${line.rest}'` };
      }
      if (!isPercentItem(w[1])) return { reason: `'${w[1]}' is not an item of the percent list` };
      return { command: { verb: 'smith', fee: w[0], percent: w[1], from: w[2] || '', to: w[3] || '' } };
    },
    optimize: bare('optimize'),
    apply: bare('apply'),
    'screenshot-smiths': fileName('screenshot-smiths'),
    menu: bare('menu'),
    press: (line) => (line.words.length === 2 && line.words[0] !== '' && isOneKey(line.words[1])
      ? { command: { verb: 'press' } }
      : { reason: `press takes a control's name and one key, not '${line.rest}'` }),
    windows: bare('windows'),
    verdict: bare('verdict'),
    store: fileName('store'),
    smiths: bare('smiths'),
    'smith-name': (line) => {
      const rowEnd = line.rest.indexOf(' ');
      const row = parseIndex(rowEnd < 0 ? line.rest : line.rest.slice(0, rowEnd));
      return row !== null && row >= 1 ? { command: { verb: 'smith-name' } }
        : { reason: `smith-name takes a row from 1 and a name, not '${line.rest}'` };
    },
    'select-smiths': (line) => {
      if (line.words.length === 0) return { reason: 'select-smiths takes rows from 1' };
      return line.words.every((word) => { const row = parseIndex(word); return row !== null && row >= 1; })
        ? { command: { verb: 'select-smiths' } }
        : { reason: `select-smiths takes rows from 1, not '${line.rest}'` };
    },
    'import-smiths': fileName('import-smiths'),
    'export-smiths': fileName('export-smiths'),
  };

  function parseLine(text) {
    const space = text.indexOf(' ');
    const line = { verb: space < 0 ? text : text.slice(0, space), rest: space < 0 ? '' : text.slice(space + 1) };
    line.words = line.rest === '' ? [] : line.rest.split(' ');
    const parse = Object.prototype.hasOwnProperty.call(VERBS, line.verb) ? VERBS[line.verb] : null;
    if (!parse) return { reason: `unknown command '${line.verb}'` };
    return parse(line);
  }

  // The script's commands, or the first malformed line as "line N: reason".
  function parse(script) {
    const commands = [];
    let number = 0;
    for (let text of script.split('\n')) {
      ++number;
      if (text.endsWith('\r')) text = text.slice(0, -1);
      if (QT_SPACE.test(text) || text.startsWith('#')) continue;
      const parsed = parseLine(text);
      if (parsed.reason !== undefined) return { error: `line ${number}: ${parsed.reason}` };
      if (DESKTOP_ONLY.includes(parsed.command.verb)) {
        return { error: `line ${number}: ${parsed.command.verb} runs only in the desktop program` };
      }
      commands.push(parsed.command);
    }
    return { commands };
  }

  // ---- Playing the commands on the page ----
  const $ = (id) => document.getElementById(id);

  class Player {
    constructor() {
      this.out = [];
      this.clipboard = null;
      window.tolvenar.clipboardHook = (text) => { this.clipboard = text; };
    }

    print(line) { this.out.push(line + '\n'); }

    // Each box the last action opened, printed and closed with its OK button.
    closeBoxes() {
      const dialog = $('MessageBox');
      for (let guard = 0; dialog.open && guard < 1000; ++guard) {
        const kind = dialog.classList.contains('error') ? 'error' : 'message';
        this.print(`${kind} [${$('MessageCaption').textContent}]: ${$('MessageText').textContent}`);
        $('MessageOk').click();
      }
    }

    refuses(id) {
      if (!$(id).disabled) return false;
      this.print(`refused: ${id} is disabled`);
      return true;
    }

    act(element) {
      element.click();
      this.closeBoxes();
    }

    type(edit, text) {
      edit.focus();
      edit.select();
      edit.value = text;
      edit.dispatchEvent(new Event('input', { bubbles: true }));
      this.closeBoxes();
    }

    choose(select, text) {
      const index = [...select.options].findIndex((option) => option.textContent === text);
      select.focus();
      select.selectedIndex = index;
      select.dispatchEvent(new Event('change', { bubbles: true }));
      this.closeBoxes();
    }

    run(command) {
      const page = window.tolvenar.page;
      switch (command.verb) {
        case 'set':
        case 'paste':
          if (this.refuses(command.edit)) return;
          this.type($(command.edit), command.text);
          return;
        case 'pick':
          if (this.refuses('RepairPercentEnter')) return;
          this.choose($('RepairPercentEnter'), command.item);
          return;
        case 'toggle':
        case 'click':
          if (this.refuses(command.name)) return;
          this.act($(command.name));
          return;
        case 'show':
          this.show(page, command.brief);
          return;
        case 'cell':
          this.print(`cell ${command.col} ${command.row}: ${page.cell(command.col, command.row)}`);
          return;
        case 'chart': {
          this.act($('ChartItem'));
          const walk = page.walk();
          this.print(walk ? `chart: ${walk.states} states, lowest ${walk.lowestCost} after ${walk.lowestRepairs} repairs`
                          : 'chart: no calculation');
          return;
        }
        case 'zoom-chart': {
          this.act($('ChartItem'));
          if (!page.walk()) {
            this.print('zoom-chart: no calculation');
            return;
          }
          page.showRepairs(command.first, command.last);
          window.tolvenar.render();
          const range = page.chartRange();
          this.print(`zoom-chart: repairs ${range.first} to ${range.last} of ${range.end}`);
          return;
        }
        case 'copy': {
          this.clipboard = null;
          this.act($('CopyTable'));
          const text = this.clipboard || '';
          for (let start = 0; start < text.length;) {
            let end = text.indexOf('\n', start);
            if (end < 0) end = text.length;
            this.print('copy: ' + text.slice(start, end).replaceAll('\t', '|'));
            start = end + 1;
          }
          return;
        }
        case 'current': {
          const current = window.tolvenar.currentCell();
          this.print(current ? `current: ${current[0]} ${current[1]}` : 'current: none');
          return;
        }
        case 'smith': {
          this.act($('SmithsItem'));
          if (this.refuses('AddSmith')) return;
          this.act($('AddSmith'));
          const row = $('SmithList').tBodies[0].rows[page.smithCount() - 1];
          this.type(row.querySelector('[data-field="fee"]'), command.fee);
          this.choose(row.querySelector('[data-field="percent"]'), command.percent);
          this.type(row.querySelector('[data-field="from"]'), command.from);
          this.type(row.querySelector('[data-field="to"]'), command.to);
          return;
        }
        case 'optimize': {
          this.act($('SmithsItem'));
          if (this.refuses('FindSchedule')) return;
          this.act($('FindSchedule'));
          const found = page.found();
          if (!found) return;
          this.print(`optimize: lowest ${found.lowestCost} after ${found.lowestRepairs} repairs`);
          if (found.bounded) {
            this.print(`optimize: searched ${found.searched} of ${found.repairNumbers} repairs`);
          }
          return;
        }
        case 'apply':
          this.act($('SmithsItem'));
          if (this.refuses('ApplySchedule')) return;
          this.act($('ApplySchedule'));
          return;
        default:
          throw new Error(`no player for ${command.verb}`);
      }
    }

    show(page, brief) {
      const rows = Number($('ResultGrid').getAttribute('aria-rowcount'));
      this.print(`rows: ${rows}`);
      if (!brief) {
        for (let row = 0; row < rows; ++row) this.print(`${row}: ${page.cells(row, 1).join('|')}`);
      }
      const value = (id) => $(id).value;
      this.print(`totals: ${TOTALS.map(value).join('|')}`);
      this.print(`fields: ${EDITS.map(value).join('|')}`);
      const percent = $('RepairPercentEnter');
      this.print(`percent: ${percent.options[percent.selectedIndex].textContent}`);
      const checked = CHECK_BOXES.filter((id) => $(id).checked);
      this.print(`checked:${checked.map((id) => ' ' + id).join('')}`);
      const order = [
        'StartCurrentDurabilityEnter', 'StartMaxDurabilityEnter', 'StartCostEnter',
        'UseMinimumSearch', 'UseSellingLabel', 'NewMaxDurabilityEnter', 'StartSellingPriceEnter',
        'StartCalculation', 'SmithFeeEnter', 'RepairPercentEnter', 'RepairsFromEnter',
        'RepairsToEnter', 'AddRepairs', 'ClearResult', 'ResultGrid', 'RepairingsAllShow',
        'DurabilitiesAllShow', 'PrimeCostShow',
      ];
      const disabled = order.filter((id) => $(id).disabled === true);
      this.print(`disabled:${disabled.map((id) => ' ' + id).join('')}`);
    }
  }

  // The whole script: {error} for a malformed line, nothing having run; else {transcript}.
  function run(script) {
    const parsed = parse(script);
    if (parsed.error) return { error: parsed.error };
    const player = new Player();
    for (const command of parsed.commands) player.run(command);
    return { transcript: player.out.join('') };
  }

  window.tolvenarDriver = { parse, run };
})();
