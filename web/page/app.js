// The page: the same calculator as the desktop window, over the same core in WebAssembly.
// This script only shows what the core says and forwards what the user does: every figure,
// message, conversion and enabled state comes from the module's Page (web/bindings/). After
// each step the page is drawn again from the core's state (render()).
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  // Under the test driver the page keeps nothing: no storage, no link in the address, no
  // service worker, as the desktop runner never touches the smiths' store.
  const testing = params.has('test');
  const STORE_KEY = 'tolvenar.smiths';

  const EDITS = [
    'StartCurrentDurabilityEnter', 'StartMaxDurabilityEnter', 'StartCostEnter',
    'StartSellingPriceEnter', 'SmithFeeEnter', 'NewMaxDurabilityEnter', 'RepairsFromEnter',
    'RepairsToEnter',
  ];
  const CHECKS = ['UseSellingLabel', 'UseMinimumSearch'];
  const TOTALS = ['RepairingsAllShow', 'DurabilitiesAllShow', 'PrimeCostShow'];
  const BUTTONS = ['AddRepairs', 'StartCalculation', 'ClearResult'];

  const $ = (id) => document.getElementById(id);
  let module = null;
  let page = null;

  // ---- Boxes: one modal box at a time, in the order the core opened them. ----
  const boxQueue = [];
  const afterBoxes = [];
  let focusBeforeBox = null;

  function showBoxes(boxes, after) {
    boxQueue.push(...boxes);
    if (after) afterBoxes.push(after);
    const dialog = $('MessageBox');
    if (!dialog.open) nextBox();
  }

  function nextBox() {
    const dialog = $('MessageBox');
    if (boxQueue.length === 0) {
      if (dialog.open) dialog.close();
      const focus = focusBeforeBox;
      focusBeforeBox = null;
      if (focus && document.contains(focus) && !focus.disabled) focus.focus();
      while (afterBoxes.length > 0) afterBoxes.shift()();
      return;
    }
    const box = boxQueue.shift();
    dialog.classList.toggle('error', box.error);
    $('MessageText').textContent = box.text;
    if (!dialog.open) {
      focusBeforeBox = document.activeElement;
      dialog.showModal();
    }
    $('MessageOk').focus();
  }

  // ---- The grid: only the rows in view exist in the page. ----
  // Browsers cap an element's height; past that the scroll bar stands for more rows a pixel.
  const MOST_SCROLL_HEIGHT = 15000000;

  class VirtualGrid {
    // rows(): how many body rows; cells(first, count): their texts, row by row; headers():
    // the column titles; rowIndex: the table row of body row 0.
    constructor(root, { columns, headers, rows, cells }) {
      this.root = root;
      this.columns = columns;
      this.headers = headers;
      this.rowsOf = rows;
      this.cellsOf = cells;
      this.current = null;  // [column, body row]
      this.rowHeight = 0;
      this.elements = [];
      this.drawn = { first: -1, count: -1, version: -1 };
      this.version = 0;

      root.innerHTML = '';
      this.head = document.createElement('div');
      this.head.className = 'grid-head';
      this.head.setAttribute('role', 'rowgroup');
      const headRow = document.createElement('div');
      headRow.className = 'grid-row';
      headRow.setAttribute('role', 'row');
      headRow.setAttribute('aria-rowindex', '1');
      this.headCells = [];
      for (let c = 0; c < columns; ++c) {
        const cell = document.createElement('div');
        cell.className = 'grid-cell';
        cell.setAttribute('role', 'columnheader');
        headRow.appendChild(cell);
        this.headCells.push(cell);
      }
      this.head.appendChild(headRow);
      this.body = document.createElement('div');
      this.body.className = 'grid-body';
      this.spacer = document.createElement('div');
      this.spacer.className = 'grid-spacer';
      this.rowsBox = document.createElement('div');
      this.rowsBox.className = 'grid-rows';
      this.rowsBox.setAttribute('role', 'rowgroup');
      this.spacer.appendChild(this.rowsBox);
      this.body.appendChild(this.spacer);
      root.appendChild(this.head);
      root.appendChild(this.body);

      this.body.addEventListener('scroll', () => this.schedule(), { passive: true });
      root.addEventListener('keydown', (e) => this.key(e));
      this.rowsBox.addEventListener('mousedown', (e) => {
        const cell = e.target.closest('.grid-cell');
        if (!cell) return;
        this.setCurrent(Number(cell.dataset.col), Number(cell.dataset.row), false);
      });
      new ResizeObserver(() => this.refresh()).observe(this.body);
    }

    // Scroll position in the rows' own pixels: the scroll bar's times its scale.
    geometry() {
      if (!this.rowHeight) {
        this.rowHeight = parseFloat(getComputedStyle(this.root).getPropertyValue('--row')) || 24;
      }
      const rows = this.rowsOf();
      const view = this.body.clientHeight;
      const total = rows * this.rowHeight;
      const height = Math.min(total, MOST_SCROLL_HEIGHT);
      const scale = total > height && height > view ? (total - view) / (height - view) : 1;
      return { rows, view, total, height, scale };
    }

    schedule() {
      if (this.frame) return;
      this.frame = requestAnimationFrame(() => {
        this.frame = 0;
        this.draw();
      });
    }

    // The core's table changed: draw the rows in view again.
    refresh() {
      ++this.version;
      this.draw();
    }

    draw() {
      const g = this.geometry();
      const titles = this.headers();
      for (let c = 0; c < this.columns; ++c) {
        if (this.headCells[c].textContent !== titles[c]) {
          this.headCells[c].textContent = titles[c];
          this.headCells[c].title = titles[c];  // the whole title where a narrow column cuts it
        }
      }
      this.root.setAttribute('aria-rowcount', String(g.rows + 1));
      this.spacer.style.height = g.height + 'px';
      if (this.current && this.current[1] >= g.rows) {
        this.current = g.rows > 0 ? [this.current[0], g.rows - 1] : null;
      }
      const position = this.body.scrollTop * g.scale;
      const first = Math.max(0, Math.min(Math.floor(position / this.rowHeight), g.rows - 1));
      const count = Math.max(0, Math.min(Math.ceil(g.view / this.rowHeight) + 1, g.rows - first));
      while (this.elements.length < count) this.elements.push(this.newRow());
      const offset = position - first * this.rowHeight;
      this.rowsBox.style.transform = `translateY(${this.body.scrollTop - offset}px)`;
      if (this.drawn.first === first && this.drawn.count === count &&
          this.drawn.version === this.version) {
        this.markCurrent();
        return;
      }
      this.drawn = { first, count, version: this.version };
      const texts = count > 0 ? this.cellsOf(first, count) : [];
      for (let i = 0; i < this.elements.length; ++i) {
        const row = this.elements[i];
        if (i >= count) {
          row.hidden = true;
          continue;
        }
        row.hidden = false;
        const bodyRow = first + i;
        row.setAttribute('aria-rowindex', String(bodyRow + 2));
        for (let c = 0; c < this.columns; ++c) {
          const cell = row.children[c];
          const text = texts[i * this.columns + c];
          if (cell.textContent !== text) cell.textContent = text;
          cell.dataset.row = bodyRow;
          cell.id = `${this.root.id}-${bodyRow}-${c}`;
        }
      }
      this.markCurrent();
    }

    newRow() {
      const row = document.createElement('div');
      row.className = 'grid-row';
      row.setAttribute('role', 'row');
      for (let c = 0; c < this.columns; ++c) {
        const cell = document.createElement('div');
        cell.className = 'grid-cell';
        cell.setAttribute('role', 'gridcell');
        cell.dataset.col = c;
        row.appendChild(cell);
      }
      this.rowsBox.appendChild(row);
      return row;
    }

    markCurrent() {
      const old = this.rowsBox.querySelector('.current');
      const id = this.current ? `${this.root.id}-${this.current[1]}-${this.current[0]}` : '';
      const cell = id ? document.getElementById(id) : null;
      if (old && old !== cell) {
        old.classList.remove('current');
        old.removeAttribute('aria-selected');
      }
      if (cell) {
        cell.classList.add('current');
        cell.setAttribute('aria-selected', 'true');
        this.root.setAttribute('aria-activedescendant', id);
      } else {
        this.root.removeAttribute('aria-activedescendant');
      }
    }

    // Moves the current cell, scrolling it into view (centred when asked).
    setCurrent(col, row, centre) {
      const g = this.geometry();
      if (g.rows === 0) return;
      row = Math.max(0, Math.min(row, g.rows - 1));
      col = Math.max(0, Math.min(col, this.columns - 1));
      this.current = [col, row];
      const top = row * this.rowHeight;
      const position = this.body.scrollTop * g.scale;
      let wanted = position;
      if (centre) wanted = top - (g.view - this.rowHeight) / 2;
      else if (top < position) wanted = top;
      else if (top + this.rowHeight > position + g.view) wanted = top + this.rowHeight - g.view;
      if (wanted !== position) this.body.scrollTop = Math.max(0, wanted) / g.scale;
      this.draw();
    }

    key(e) {
      const g = this.geometry();
      if (g.rows === 0) return;
      const [col, row] = this.current || [0, 0];
      const page = Math.max(1, Math.floor(g.view / this.rowHeight) - 1);
      const moves = {
        ArrowUp: [col, row - 1], ArrowDown: [col, row + 1],
        ArrowLeft: [col - 1, row], ArrowRight: [col + 1, row],
        PageUp: [col, row - page], PageDown: [col, row + page],
        Home: e.ctrlKey ? [col, 0] : [0, row], End: e.ctrlKey ? [col, g.rows - 1] : [this.columns - 1, row],
      };
      if (e.key === 'c' && (e.ctrlKey || e.metaKey) && this.current) {
        const text = this.cellsOf(row, 1)[col];
        writeClipboard(text);
        e.preventDefault();
        return;
      }
      const to = moves[e.key];
      if (!to) return;
      e.preventDefault();
      this.setCurrent(to[0], to[1], false);
    }
  }

  // ---- The clipboard: the driver reads what the page puts there. ----
  function writeClipboard(text) {
    const page = window.tolvenar;
    if (page.clipboardHook) {
      page.clipboardHook(text);
      return;
    }
    const fallback = () => {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      try { document.execCommand('copy'); } catch (e) { /* nothing to copy with */ }
      area.remove();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(fallback);
    } else {
      fallback();
    }
  }

  // ---- The chart, painted from the core's figures. ----
  const CHART = {
    pad: 8, tick: 4, numberGap: 2, costNumberGap: 4, titleGap: 8, arrow: 10,
    text: '#202020', axis: '#505050', grid: '#e4e4e4', line: '#1f5fbf',
    result: '#d9480f', lowest: '#2b8a3e',
  };
  let chartOpen = false;
  let chartPointer = null;  // the pointer's x over the plot, or null
  let chartGesture = null;  // {kind: 'drag'|'select'|'pinch', ...}
  const chartPointers = new Map();
  let chartPlot = null;

  function chartFont(canvas) {
    return `12px ${getComputedStyle(canvas).fontFamily}`;
  }

  function drawChart() {
    if (!chartOpen) return;
    const canvas = $('CostChart');
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    const ratio = window.devicePixelRatio || 1;
    if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, width, height);
    ctx.font = chartFont(canvas);
    const line = 16;
    const walk = page.walk();
    $('NoCalculation').hidden = walk !== null;
    $('ChartLegend').hidden = walk === null;
    const texts = page.chartTexts();
    $('ResultText').textContent = texts.result;
    $('LowestText').textContent = texts.lowest;
    $('RangeText').textContent = texts.range;
    canvas.setAttribute('aria-label', walk ? `${texts.result}. ${texts.lowest}. ${texts.range}`
                                           : $('NoCalculation').textContent);
    const top = CHART.pad + line + CHART.titleGap;
    const bottom = height - CHART.pad - line - CHART.numberGap - CHART.tick;
    const plotHeight = Math.max(1, bottom - top);
    if (!walk) {
      chartPlot = null;
      ctx.strokeStyle = CHART.grid;
      ctx.strokeRect(CHART.pad + 0.5, top + 0.5, width - 2 * CHART.pad, plotHeight);
      ctx.fillStyle = CHART.axis;
      ctx.font = `18px ${getComputedStyle(canvas).fontFamily}`;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.fillText($('NoCalculation').textContent, width / 2, top + plotHeight / 2);
      $('PointerText').textContent = '';
      return;
    }
    let costWidth = 0;
    for (const text of page.costTickTexts(plotHeight, line)) {
      costWidth = Math.max(costWidth, ctx.measureText(text).width);
    }
    const repairsWidth = ctx.measureText(page.endText()).width;
    const left = CHART.pad + costWidth + CHART.costNumberGap + CHART.tick;
    const right = Math.max(left + 1, width - CHART.pad - repairsWidth / 2);
    chartPlot = { left, top, width: right - left, height: plotHeight };
    const pic = page.measureChart(left, top, right - left, plotHeight, ratio, line, repairsWidth);

    ctx.lineWidth = 1;
    ctx.textBaseline = 'middle';
    for (const t of pic.costTicks) {
      const y = Math.round(t.at) + 0.5;
      ctx.strokeStyle = CHART.grid;
      ctx.beginPath(); ctx.moveTo(left, y); ctx.lineTo(right, y); ctx.stroke();
      ctx.strokeStyle = CHART.axis;
      ctx.beginPath(); ctx.moveTo(left - CHART.tick, y); ctx.lineTo(left, y); ctx.stroke();
      ctx.fillStyle = CHART.text;
      ctx.textAlign = 'right';
      ctx.fillText(t.text, left - CHART.tick - CHART.costNumberGap, t.at);
    }
    ctx.textBaseline = 'top';
    for (const t of pic.repairsTicks) {
      const x = Math.round(t.at) + 0.5;
      ctx.strokeStyle = CHART.grid;
      ctx.beginPath(); ctx.moveTo(x, top); ctx.lineTo(x, bottom); ctx.stroke();
      ctx.strokeStyle = CHART.axis;
      ctx.beginPath(); ctx.moveTo(x, bottom); ctx.lineTo(x, bottom + CHART.tick); ctx.stroke();
      ctx.fillStyle = CHART.text;
      ctx.textAlign = 'center';
      ctx.fillText(t.text, t.at, bottom + CHART.tick + CHART.numberGap);
    }
    ctx.strokeStyle = CHART.axis;
    ctx.beginPath();
    ctx.moveTo(left + 0.5, top); ctx.lineTo(left + 0.5, bottom + 0.5); ctx.lineTo(right, bottom + 0.5);
    ctx.stroke();
    ctx.fillStyle = CHART.text;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'middle';
    ctx.fillText(canvas.dataset.costTitle, CHART.pad, CHART.pad + line / 2);

    if (chartGesture && chartGesture.kind === 'select' && chartGesture.x !== undefined) {
      const a = Math.min(Math.max(chartGesture.from, left), right);
      const b = Math.min(Math.max(chartGesture.x, left), right);
      ctx.fillStyle = 'rgba(31, 95, 191, 0.16)';
      ctx.fillRect(Math.min(a, b), top, Math.abs(b - a), plotHeight);
    }

    const trace = pic.trace;
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top - 8, right - left, plotHeight + 16);
    ctx.clip();
    ctx.strokeStyle = CHART.line;
    ctx.lineWidth = 1.5;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.beginPath();
    if (trace.length === 2) {
      ctx.arc(trace[0], trace[1], 1.5, 0, 2 * Math.PI);
      ctx.fillStyle = CHART.line;
      ctx.fill();
    } else {
      ctx.moveTo(trace[0], trace[1]);
      for (let i = 2; i < trace.length; i += 2) ctx.lineTo(trace[i], trace[i + 1]);
      ctx.stroke();
    }
    ctx.restore();

    const marks = [[pic.result, CHART.result], [pic.lowest, CHART.lowest]];
    ctx.setLineDash([4, 3]);
    ctx.lineWidth = 1;
    for (const [m, colour] of marks) {
      if (m.side !== 0) continue;
      ctx.strokeStyle = colour + '6e';
      ctx.beginPath(); ctx.moveTo(m.x, m.y); ctx.lineTo(m.x, bottom); ctx.stroke();
    }
    ctx.setLineDash([]);
    for (const [m, colour] of marks) {
      if (m.side === 0) continue;
      const back = -m.side * CHART.arrow;
      ctx.fillStyle = colour;
      ctx.beginPath();
      ctx.moveTo(m.x, m.y); ctx.lineTo(m.x + back, m.y - 6); ctx.lineTo(m.x + back, m.y + 6);
      ctx.closePath();
      ctx.fill();
      ctx.textAlign = m.side < 0 ? 'left' : 'right';
      ctx.textBaseline = 'middle';
      ctx.fillText(m.label, m.x + (m.side < 0 ? CHART.arrow + 4 : -CHART.arrow - 4),
                   m.labelTop + line / 2);
    }
    if (pic.lowest.side === 0) drawLowestMark(ctx, pic.lowest.x, pic.lowest.y);
    if (pic.result.side === 0) drawResultMark(ctx, pic.result.x, pic.result.y);

    const pointed = chartPointer === null ? null : page.pointerAt(chartPointer);
    $('PointerText').textContent = pointed ? pointed.text : '';
    if (pointed) {
      ctx.strokeStyle = CHART.axis;
      ctx.setLineDash([1, 2]);
      ctx.beginPath(); ctx.moveTo(pointed.x, top); ctx.lineTo(pointed.x, bottom); ctx.stroke();
      ctx.setLineDash([]);
      ctx.fillStyle = CHART.line;
      ctx.strokeStyle = '#ffffff';
      ctx.lineWidth = 1.5;
      ctx.beginPath(); ctx.arc(pointed.x, pointed.y, 4, 0, 2 * Math.PI); ctx.fill(); ctx.stroke();
    }
  }

  function drawResultMark(ctx, x, y) {
    ctx.strokeStyle = CHART.result;
    ctx.lineWidth = 2.5;
    ctx.beginPath(); ctx.arc(x, y, 7, 0, 2 * Math.PI); ctx.stroke();
  }

  function drawLowestMark(ctx, x, y) {
    const r = 5.5;
    ctx.fillStyle = CHART.lowest;
    ctx.strokeStyle = '#ffffff';
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(x, y - r); ctx.lineTo(x + r, y); ctx.lineTo(x, y + r); ctx.lineTo(x - r, y);
    ctx.closePath();
    ctx.fill();
    ctx.stroke();
  }

  let chartFrame = 0;
  function redrawChart() {
    if (chartFrame) return;
    chartFrame = requestAnimationFrame(() => {
      chartFrame = 0;
      guard(drawChart);
    });
  }

  function setUpChartInput() {
    const canvas = $('CostChart');
    const at = (e) => e.clientX - canvas.getBoundingClientRect().left;
    canvas.addEventListener('wheel', (e) => {
      if (!page.walk()) return;
      e.preventDefault();
      page.wheel(e.deltaY, e.deltaMode, at(e));
      redrawChart();
    }, { passive: false });
    canvas.addEventListener('pointerdown', (e) => {
      if (!page.walk() || (e.pointerType === 'mouse' && e.button !== 0)) return;
      canvas.setPointerCapture(e.pointerId);
      chartPointers.set(e.pointerId, { x: at(e), y: e.clientY });
      if (chartPointers.size === 2) {
        const [a, b] = [...chartPointers.values()];
        page.beginPinch(a.x, a.y, b.x, b.y);
        chartGesture = { kind: 'pinch' };
      } else if (chartPointers.size === 1) {
        chartGesture = e.shiftKey ? { kind: 'select', from: at(e) } : { kind: 'drag' };
        if (!e.shiftKey) {
          page.beginDrag(at(e));
          canvas.classList.add('dragging');
        }
      }
    });
    canvas.addEventListener('pointermove', (e) => {
      const x = at(e);
      if (e.pointerType === 'mouse') chartPointer = x;
      if (chartPointers.has(e.pointerId)) {
        chartPointers.set(e.pointerId, { x, y: e.clientY });
        if (chartGesture && chartGesture.kind === 'pinch' && chartPointers.size === 2) {
          const [a, b] = [...chartPointers.values()];
          page.pinchTo(a.x, a.y, b.x, b.y);
        } else if (chartGesture && chartGesture.kind === 'drag') {
          page.dragTo(x);
        } else if (chartGesture && chartGesture.kind === 'select') {
          chartGesture.x = x;
        }
      }
      redrawChart();
    });
    const end = (e) => {
      if (!chartPointers.has(e.pointerId)) return;
      chartPointers.delete(e.pointerId);
      if (chartGesture && chartGesture.kind === 'select' && e.type === 'pointerup') {
        page.select(chartGesture.from, at(e));
      }
      if (chartPointers.size === 0) {
        chartGesture = null;
        canvas.classList.remove('dragging');
      } else if (chartGesture && chartGesture.kind === 'pinch') {
        // One finger stays: it drags on from where it is.
        const [a] = [...chartPointers.values()];
        page.beginDrag(a.x);
        chartGesture = { kind: 'drag' };
      }
      if (e.pointerType !== 'mouse') chartPointer = null;
      redrawChart();
    };
    canvas.addEventListener('pointerup', end);
    canvas.addEventListener('pointercancel', end);
    canvas.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse' && !chartPointers.size) {
        chartPointer = null;
        redrawChart();
      }
    });
    canvas.addEventListener('dblclick', () => {
      page.resetChart();
      redrawChart();
    });
    canvas.addEventListener('keydown', (e) => {
      if (!page.walk()) return;
      const keys = {
        '+': () => page.zoomStep(true), '=': () => page.zoomStep(true),
        '-': () => page.zoomStep(false), ArrowLeft: () => page.panStep(-1),
        ArrowRight: () => page.panStep(1), Home: () => page.resetChart(),
      };
      const act = keys[e.key];
      if (!act) return;
      e.preventDefault();
      act();
      redrawChart();
    });
    new ResizeObserver(() => redrawChart()).observe(canvas);
  }

  // ---- Panels ----
  function openPanel(id, item) {
    const panel = $(id);
    const wasOpen = !panel.hidden;
    panel.hidden = false;
    $(item).setAttribute('aria-expanded', 'true');
    if (!wasOpen) {
      panel.scrollIntoView({ block: 'nearest' });
      panel.querySelector('h2').focus({ preventScroll: true });
    }
  }

  function closePanel(id) {
    $(id).hidden = true;
    if (id === 'ChartPanel') {
      chartOpen = false;
      $('ChartItem').setAttribute('aria-expanded', 'false');
      $('ChartItem').focus();
    } else {
      $('SmithsItem').setAttribute('aria-expanded', 'false');
      $('SmithsItem').focus();
    }
  }

  // The chart follows every calculation that succeeds and every clearing while it is open.
  function followWalk() {
    return chartOpen ? page.followWalk() : [];
  }

  function openChart() {
    chartOpen = true;
    openPanel('ChartPanel', 'ChartItem');
    const boxes = page.followWalk();
    drawChart();
    return boxes;
  }

  // ---- The smiths' list ----
  let smithRowsShown = -1;

  function saveSmiths() {
    if (testing) return;
    try { localStorage.setItem(STORE_KEY, page.smithListText()); } catch (e) { /* kept next time */ }
  }

  function loadSmiths() {
    if (testing) return;
    let text = '';
    try { text = localStorage.getItem(STORE_KEY) || ''; } catch (e) { text = ''; }
    page.loadSmithList(text);
  }

  function percentSelect(label) {
    const select = document.createElement('select');
    for (const item of module.percentItems()) {
      const option = document.createElement('option');
      option.textContent = item;
      select.appendChild(option);
    }
    select.setAttribute('aria-label', label);
    return select;
  }

  function renderSmiths() {
    const body = $('SmithList').tBodies[0];
    const count = page.smithCount();
    if (count !== smithRowsShown) {
      body.innerHTML = '';
      for (let i = 0; i < count; ++i) {
        const n = i + 1;
        const tr = document.createElement('tr');
        tr.dataset.row = i;
        const number = document.createElement('th');
        number.scope = 'row';
        number.textContent = String(n);
        tr.appendChild(number);
        const cells = [
          ['fee', 0, `За ремонт, кузнец ${n}`], ['percent', 1, `%Ремонта, кузнец ${n}`],
          ['from', 2, `Ремонты с, кузнец ${n}`], ['to', 3, `по, кузнец ${n}`],
        ];
        for (const [name, column, label] of cells) {
          const td = document.createElement('td');
          let control;
          if (name === 'percent') {
            control = percentSelect(label);
            control.addEventListener('change', () => guard(() => {
              page.setSmithPercentIndex(i, control.selectedIndex);
              smithListChanged();
            }));
          } else {
            control = document.createElement('input');
            control.type = 'text';
            control.autocomplete = 'off';
            control.spellcheck = false;
            control.inputMode = 'numeric';
            control.setAttribute('aria-label', label);
            control.addEventListener('input', () => guard(() => {
              page.setSmithText(i, column, control.value);
              smithListChanged();
            }));
          }
          control.dataset.field = name;
          td.appendChild(control);
          tr.appendChild(td);
        }
        const td = document.createElement('td');
        const remove = document.createElement('button');
        remove.type = 'button';
        remove.className = 'remove';
        remove.textContent = '✕';
        remove.setAttribute('aria-label', `Удалить кузнеца ${n}`);
        remove.addEventListener('click', () => guard(() => {
          page.removeSmith(i);
          smithListChanged();
          const rows = $('SmithList').tBodies[0].rows;
          if (rows.length > 0) rows[Math.min(i, rows.length - 1)].querySelector('input').focus();
          else $('AddSmith').focus();
        }));
        td.appendChild(remove);
        tr.appendChild(td);
        body.appendChild(tr);
      }
      smithRowsShown = count;
    }
    for (let i = 0; i < count; ++i) {
      const smith = page.smith(i);
      const tr = body.rows[i];
      for (const field of ['fee', 'from', 'to']) {
        const input = tr.querySelector(`[data-field="${field}"]`);
        if (input.value !== smith[field]) input.value = smith[field];
      }
      tr.querySelector('[data-field="percent"]').selectedIndex = smith.percentIndex;
    }

    const found = page.found();
    const labels = [['LowestLabel', 'lowestText'], ['UsesLabel', 'usesText'],
                    ['BoundLabel', 'boundText'], ['MinimumSearchLabel', 'noteText']];
    for (const [id, key] of labels) {
      const text = found ? found[key] : '';
      $(id).textContent = text;
      $(id).hidden = !text;
    }
    $('ApplySchedule').disabled = !page.enabled('ApplySchedule');
    foundGrid.refresh();
  }

  function smithListChanged() {
    saveSmiths();
    render();
  }

  // ---- The link in the address ----
  let linkTimer = 0;
  let lastFragment = '';

  function linkFollows() {
    if (testing || !touched) return;
    clearTimeout(linkTimer);
    linkTimer = setTimeout(() => guard(() => {
      lastFragment = page.link().fragment;
      history.replaceState(null, '', '#' + lastFragment);
    }), 300);
  }

  function openLink(fragment) {
    const boxes = page.openLink(fragment);
    if (boxes.length > 0) {
      lastFragment = '';
      history.replaceState(null, '', location.pathname + location.search);
    } else {
      lastFragment = fragment;
      saveSmiths();
    }
    smithRowsShown = -1;
    const more = followWalk();
    render();
    return boxes.concat(more);
  }

  // ---- Drawing the page from the core ----
  let touched = false;

  function render() {
    for (const name of EDITS) {
      const edit = $(name);
      const text = page.text(name);
      if (edit.value !== text) edit.value = text;
      edit.disabled = !page.enabled(name);
    }
    for (const name of CHECKS) {
      const box = $(name);
      box.checked = page.checked(name);
      box.disabled = !page.enabled(name);
    }
    const percent = $('RepairPercentEnter');
    percent.selectedIndex = page.percentIndex();
    percent.disabled = !page.enabled('RepairPercentEnter');
    for (const name of TOTALS) $(name).value = page.text(name);
    for (const name of BUTTONS) $(name).disabled = !page.enabled(name);
    resultGrid.refresh();
    if (!$('SmithPanel').hidden) renderSmiths();
    if (chartOpen) drawChart();
    linkFollows();
  }

  // Nothing a handler throws may leave the page half drawn without a word: the error's own
  // text is shown as the error report.
  function guard(step) {
    try {
      return step();
    } catch (error) {
      showBoxes([{ error: true, text: String(error && error.message || error) }]);
      return undefined;
    }
  }

  // One user action: the core's step, the page drawn again, then its boxes.
  function act(step, after) {
    guard(() => {
      touched = true;
      const boxes = step() || [];
      render();
      showBoxes(boxes, after);
    });
  }

  function setUp() {
    page = new module.Page();
    const percent = $('RepairPercentEnter');
    for (const item of module.percentItems()) {
      const option = document.createElement('option');
      option.textContent = item;
      percent.appendChild(option);
    }
    for (const name of EDITS) {
      $(name).addEventListener('input', () => guard(() => {
        touched = true;
        page.setText(name, $(name).value);
        linkFollows();
      }));
    }
    for (const name of CHECKS) {
      $(name).addEventListener('change', () => act(() => {
        page.setChecked(name, $(name).checked);
        return name === 'UseSellingLabel' ? page.click(name) : [];
      }));
    }
    percent.addEventListener('change', () => act(() => {
      page.setPercentIndex(percent.selectedIndex);
      return [];
    }));
    $('AddRepairs').addEventListener('click', () => act(() => page.click('AddRepairs')));
    $('StartCalculation').addEventListener('click', () => act(
      () => page.click('StartCalculation').concat(followWalk()),
      () => {
        const row = page.missingRepairRow();
        if (row >= 1) {
          resultGrid.setCurrent(0, row - 1, true);
          $('ResultGrid').focus();
        }
      }));
    $('ClearResult').addEventListener('click', () => act(
      () => page.click('ClearResult').concat(followWalk())));

    $('CopyTable').addEventListener('click', () => guard(() => writeClipboard(page.tableText())));
    $('SaveCsv').addEventListener('click', () => guard(() => {
      const blob = new Blob([page.tableCsv()], { type: 'text/csv;charset=utf-8' });
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'tolvenar.csv';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    }));
    $('ChartItem').addEventListener('click', () => act(openChart));
    $('SmithsItem').addEventListener('click', () => act(() => {
      openPanel('SmithPanel', 'SmithsItem');
      return [];
    }));
    $('ShareLink').addEventListener('click', () => guard(() => {
      const link = page.link();
      lastFragment = link.fragment;
      if (!testing) history.replaceState(null, '', '#' + link.fragment);
      writeClipboard(location.origin + location.pathname + '#' + link.fragment);
      if (link.note) {
        showBoxes([{ error: false, text: link.note }]);
      } else {
        const note = $('LinkCopied');
        note.hidden = false;
        setTimeout(() => { note.hidden = true; }, 2500);
      }
    }));
    for (const button of document.querySelectorAll('[data-close]')) {
      button.addEventListener('click', () => closePanel(button.dataset.close));
    }

    $('AddSmith').addEventListener('click', () => act(() => {
      const row = page.addSmith();
      saveSmiths();
      renderSmiths();
      const fee = $('SmithList').tBodies[0].rows[row].querySelector('input');
      fee.focus();
      fee.select();
      return [];
    }));
    let refusedRow = -1;
    $('FindSchedule').addEventListener('click', () => act(() => {
      const result = page.findSchedule();
      refusedRow = result.row;
      return result.boxes;
    }, () => {
      // The row a refusal is about becomes the current one.
      const rows = $('SmithList').tBodies[0].rows;
      if (refusedRow >= 0 && rows[refusedRow]) rows[refusedRow].querySelector('input').focus();
    }));
    $('ApplySchedule').addEventListener('click', () => act(
      () => page.applySchedule().concat(followWalk())));

    $('MessageOk').addEventListener('click', () => nextBox());
    $('MessageBox').addEventListener('cancel', (e) => {
      e.preventDefault();
      nextBox();
    });

    resultGrid = new VirtualGrid($('ResultGrid'), {
      columns: 5,
      headers: () => page.cells(0, 1),
      rows: () => Math.max(0, page.rowCount() - 1),
      cells: (first, count) => page.cells(first + 1, count),
    });
    resultGrid.current = [0, 0];
    const foundHeaders = $('FoundSchedule').dataset.headers.split('|');
    foundGrid = new VirtualGrid($('FoundSchedule'), {
      columns: 4,
      headers: () => foundHeaders,
      rows: () => { const f = page.found(); return f ? f.ranges : 0; },
      cells: (first, count) => page.foundRangeCells(first, count),
    });
    setUpChartInput();

    loadSmiths();
    const boxes = [];
    const fragment = location.hash.slice(1);
    if (fragment && !testing) boxes.push(...openLink(fragment));
    window.addEventListener('hashchange', () => {
      const now = location.hash.slice(1);
      if (now && now !== lastFragment) act(() => openLink(now));
    });

    $('Loading').hidden = true;
    $('MainWindow').hidden = false;
    render();
    $('StartCurrentDurabilityEnter').focus();
    showBoxes(boxes);
    window.tolvenar.readyAt = performance.now();
    window.tolvenar.ready = true;
  }

  let resultGrid = null;
  let foundGrid = null;

  // What the test driver (driver.js) and the tests reach: the page's own objects.
  window.tolvenar = {
    ready: false,
    testing,
    EDITS, CHECKS, TOTALS, BUTTONS,
    get page() { return page; },
    get module() { return module; },
    clipboardHook: null,
    render: () => render(),
    chartOpen: () => chartOpen,
    grid: () => resultGrid,
    // The grid's current cell as the runner prints it (the column titles are row 0).
    currentCell: () => (resultGrid && resultGrid.current
      ? [resultGrid.current[0], resultGrid.current[1] + 1] : null),
  };

  window.addEventListener('DOMContentLoaded', () => {
    const start = () => Tolvenar().then((m) => {
      module = m;
      setUp();
      if (testing) {
        const script = document.createElement('script');
        script.src = 'driver.js';
        document.head.appendChild(script);
      } else if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => {});
      }
    });
    start();
  });
})();
