// The harness's small action language, one step per line:
//   move X Y     move the mouse to (X, Y) (pixels; in one-movie mode the stage's own pixels)
//   down | up    press or release the left mouse button where the mouse is
//   click X Y    move to (X, Y), press and release
//   tap X Y      touch the screen at (X, Y) and let go (needs --touch)
//   key NAME     press and release a key ("Enter", "a", "ArrowLeft", ...)
//   wait MS      let the movie run MS milliseconds
//   at MS        wait until MS milliseconds after the movie's first frame (no wait if later)
//   shot NAME    write a screenshot OUT-NAME.png beside OUT.png
// Blank lines and lines starting with # are ignored; "X,Y" may stand for "X Y".

const NAME = /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/;

export class StepError extends Error {}

function parseStep(line, where) {
  const words = line.replace(/,/g, ' ').trim().split(/\s+/);
  const [verb, ...args] = words;
  const numbers = (count) => {
    if (args.length !== count || !args.every((a) => /^\d+$/.test(a))) {
      throw new StepError(`${where}: "${verb}" needs ${count === 1 ? 'a number' : `${count} numbers`} (got "${line.trim()}")`);
    }
    return args.map(Number);
  };
  switch (verb) {
    case 'move': { const [x, y] = numbers(2); return { op: 'move', x, y }; }
    case 'click': { const [x, y] = numbers(2); return { op: 'click', x, y }; }
    case 'tap': { const [x, y] = numbers(2); return { op: 'tap', x, y }; }
    case 'key':
      if (args.length !== 1 || !/^[A-Za-z0-9]+$/.test(args[0])) {
        throw new StepError(`${where}: "key" needs one key name of letters and digits (got "${line.trim()}")`);
      }
      return { op: 'key', key: args[0] };
    case 'down': numbers(0); return { op: 'down' };
    case 'up': numbers(0); return { op: 'up' };
    case 'wait': return { op: 'wait', ms: numbers(1)[0] };
    case 'at': return { op: 'at', ms: numbers(1)[0] };
    case 'shot':
    case 'screenshot':
      if (args.length !== 1 || !NAME.test(args[0])) {
        throw new StepError(`${where}: "${verb}" needs one name of letters, digits, "_", "-" or "." (got "${line.trim()}")`);
      }
      return { op: 'shot', name: args[0] };
    default:
      throw new StepError(`${where}: unknown step "${verb}"`);
  }
}

// Parses a script text; `source` names it in error messages.
export function parseSteps(text, source) {
  const steps = [];
  text.split(/\r?\n/).forEach((line, i) => {
    if (line.trim() === '' || line.trim().startsWith('#')) return;
    steps.push(parseStep(line, `${source}:${i + 1}`));
  });
  return steps;
}

export const parseStepArg = (arg, n) => parseStep(arg, `--do #${n}`);

/**
 * Runs the steps on a Playwright page. `sinceFirstFrame()` gives the time since
 * the movie's first frame, `shoot(name)` writes a named screenshot.
 */
export async function runSteps(steps, page, { sinceFirstFrame, shoot, log, begin = () => {} }) {
  for (const step of steps) {
    begin();
    switch (step.op) {
      case 'move': await page.mouse.move(step.x, step.y); break;
      case 'click': await page.mouse.click(step.x, step.y); break;
      case 'tap': await page.touchscreen.tap(step.x, step.y); break;
      case 'key': await page.keyboard.press(step.key); break;
      case 'down': await page.mouse.down(); break;
      case 'up': await page.mouse.up(); break;
      case 'wait': await page.waitForTimeout(step.ms); break;
      case 'at': await page.waitForTimeout(Math.max(0, step.ms - sinceFirstFrame())); break;
      case 'shot': await shoot(step.name); break;
    }
    log(`step ${describe(step)} at ${sinceFirstFrame()} ms`);
  }
}

export function describe(step) {
  switch (step.op) {
    case 'move': case 'click': case 'tap': return `${step.op} ${step.x} ${step.y}`;
    case 'key': return `key ${step.key}`;
    case 'wait': case 'at': return `${step.op} ${step.ms}`;
    case 'shot': return `shot ${step.name}`;
    default: return step.op;
  }
}
