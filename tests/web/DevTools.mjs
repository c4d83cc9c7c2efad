// A small client of Chromium's DevTools protocol over --remote-debugging-pipe: Chromium reads
// commands from its file descriptor 3 and writes answers and events to 4, each message JSON
// ended by a NUL byte. No npm package is needed, so the browser test runs on a machine that
// has only Debian's chromium and node.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class Browser {
  static launch({ executable = '/usr/bin/chromium', width = 540, height = 960, extraArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'volleyrun-chromium-'));
    const args = [
      '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', `--window-size=${width},${height}`,
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraArgs, 'about:blank',
    ];
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this._child = child;
    this._profile = profile;
    this._nextId = 1;
    this._waiting = new Map();
    this._listeners = new Set();
    this._buffer = '';
    this._stderr = '';
    child.stderr.on('data', (chunk) => { this._stderr = (this._stderr + chunk).slice(-4000); });
    child.stdio[4].on('data', (chunk) => this._receive(chunk));
    child.on('exit', (code) => {
      for (const { reject } of this._waiting.values()) reject(new Error(`chromium exited (${code}): ${this._stderr}`));
      this._waiting.clear();
    });
  }

  _receive(chunk) {
    this._buffer += chunk.toString('utf8');
    let end;
    while ((end = this._buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this._buffer.slice(0, end));
      this._buffer = this._buffer.slice(end + 1);
      if (message.id !== undefined) {
        const waiter = this._waiting.get(message.id);
        this._waiting.delete(message.id);
        if (!waiter) continue;
        if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else waiter.resolve(message.result);
      } else {
        for (const listener of this._listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this._nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this._waiting.set(id, { resolve, reject, method });
      this._child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  onEvent(listener) {
    this._listeners.add(listener);
    return () => this._listeners.delete(listener);
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch { /* already gone */ }
    if (this._child.exitCode === null) {
      const exited = new Promise((resolve) => this._child.once('exit', resolve));
      this._child.kill('SIGKILL');
      await exited;
    }
    rmSync(this._profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class Page {
  constructor(browser, sessionId, targetId) {
    this._browser = browser;
    this._sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.onEvent((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push(`exception: ${message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text}`);
      }
    });
  }

  send(method, params = {}) { return this._browser.send(method, params, this._sessionId); }

  // A phone: portrait 540×960, touch input.
  async emulatePhone(width = 540, height = 960) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // Runs before the page's own scripts on every later navigation.
  async beforeScripts(source) {
    const { identifier } = await this.send('Page.addScriptToEvaluateOnNewDocument', { source });
    return identifier;
  }

  async forgetScript(identifier) {
    await this.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }

  async goto(url) {
    this.console.length = 0;
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // The page's read-only facts (window.volleyrun).
  async facts() {
    return JSON.parse(await this.evaluate('JSON.stringify(window.volleyrun || {})'));
  }

  // Polls the facts until `predicate` holds; fails naming `what` and the last facts seen.
  async waitFor(what, predicate, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let facts = {};
    while (Date.now() < end) {
      try { facts = await this.facts(); } catch { facts = {}; }
      if (predicate(facts)) return facts;
      await sleep(100);
    }
    throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; facts: ${JSON.stringify(facts)}`);
  }

  // Waits for a console line that `pattern` matches, and gives it.
  async waitForConsole(what, pattern, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const line = this.console.find((text) => pattern.test(text));
      if (line !== undefined) return line;
      await sleep(100);
    }
    throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; console ends: ${this.console.slice(-5).join(' | ')}`);
  }

  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  // A finger put down at `from`, slid to `to` in `steps` moves `stepMs` apart, left held.
  async dragHold(from, to, steps = 12, stepMs = 40) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i) {
      await sleep(stepMs);
      const t = i / steps;
      await this.touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    }
  }

  async release() { await this.touch('touchEnd', []); }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

export { sleep };
