// Collects what a run produced and tells it twice: as readable lines on stderr
// while it happens, and at the end as a report file for programs (one record a
// line, "KEY VALUE", with backslash, CR and LF in values written as \\, \r, \n):
//   status N              the exit status
//   failure TEXT          why the run failed (only when it did)
//   movie WxH FPS V URL   one line per movie that loaded: stage size, frame rate, SWF version
//   place X Y W H         right after its movie line: where the player sits in the window (CSS pixels)
//   trace TEXT            one line per trace() call, the exact text traced
//   error TEXT            an ERROR line from Ruffle's log
//   shot NAME PATH        a screenshot taken by a "shot" step
//   navigate URL TARGET   a getURL of a movie: the resolved URL and the target (the rest of the line)
//   png PATH              the final screenshot
//   time PHASE MS         how long a phase took
//   request URL           each request the page made
//   box ID X Y W H        where the element with that id sits in the page (--box)
//   scroll W H            page mode: the page's whole width and height (wider than the window: it scrolls sideways)
//   text TEXT             the page's visible text (--text)
//   link URL TARGET TEXT  a visible link (--text); blanks in URL and TARGET as %20
//   failed WHY URL        a request that got an error status (WHY is the status) or no answer
//   audio STATE STEPS     --as-is, --no-scripts: an audio context of the page was made or changed
//                         state (suspended, running, closed) when STEPS steps had begun
import fs from 'node:fs';

const escape = (text) => String(text).replace(/\\/g, '\\\\').replace(/\n/g, '\\n').replace(/\r/g, '\\r');

export class Report {
  constructor({ timing }) {
    this.timing = timing;
    this.records = [];
    this.traces = [];
    this.ruffleErrors = [];
    this.pageErrors = [];
    this.failed = false;
    this.stepsBegun = 0;
    this.phases = [];
    this.started = Date.now();
    this.lastMark = this.started;
  }

  log(line) {
    process.stderr.write(`${line}\n`);
  }

  add(key, ...values) {
    this.records.push(`${key} ${values.map(escape).join(' ')}`);
  }

  console(message) {
    if (message.kind === 'trace') {
      this.traces.push(message.text);
      this.add('trace', message.text);
      for (const line of message.text.split(/\r\n|\r|\n/)) this.log(`[trace] ${line}`);
      return;
    }
    if (message.kind === 'error') {
      this.ruffleErrors.push(message.text);
      this.add('error', message.text);
    }
    this.log(`[${message.kind === 'error' ? 'ruffle error' : 'console'}] ${message.text}`);
  }

  pageError(text) {
    this.pageErrors.push(text);
    this.log(`[page error] ${text}`);
  }

  movie(p) {
    this.records.push(`movie ${p.width}x${p.height} ${p.frameRate} ${p.swfVersion} ${escape(p.url)}`);
    if (p.box) this.records.push(`place ${[p.box.x, p.box.y, p.box.width, p.box.height].map(Math.round).join(' ')}`);
    this.log(`player: loaded ${p.url} (stage ${p.width}x${p.height}, ${p.frameRate} fps, SWF ${p.swfVersion}${p.as3 ? ', ActionScript 3' : ''})`);
  }

  navigate(url, target) {
    this.add('navigate', url, target);
    this.log(`[navigate] ${url} ${target}`);
  }

  shot(name, file) {
    if (name === null) this.add('png', file);
    else this.add('shot', name, file);
    this.log(`player: wrote ${file}`);
  }

  fail(text) {
    if (this.failed) return;
    this.failed = true;
    this.failure = text;
  }

  time(phase) {
    const now = Date.now();
    this.phases.push([phase, now - this.lastMark]);
    this.lastMark = now;
  }

  finish(status, o) {
    this.status = status;
    if (this.timing) {
      const parts = this.phases.map(([k, ms]) => `${k} ${ms}`).join(', ');
      this.log(`player: time in ms: ${parts}; total ${Date.now() - this.started}`);
    }
    if (this.failed) this.log(`player: FAILED: ${this.failure}`);
    else this.log(`player: ok, ${this.traces.length} trace line(s)`);
  }

  write(file) {
    const lines = [`status ${this.status}`];
    if (this.failed) lines.push(`failure ${escape(this.failure)}`);
    lines.push(...this.records, ...this.phases.map(([k, ms]) => `time ${k} ${ms}`));
    const tmp = `${file}.tmp${process.pid}`;
    fs.writeFileSync(tmp, `${lines.join('\n')}\n`);
    fs.renameSync(tmp, file);
  }
}
