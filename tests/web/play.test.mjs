// The web build played in headless Chromium as a player would: the page loads and shows the
// menu, a tap starts the run, drags steer, a level ends and the next starts, and a reload keeps
// the level and the balance. Then what a browser may refuse: WebGL2, IndexedDB, and a copy of
// the save that fails before the page closes. Screenshots go to VR_WEB_SHOTS.
//
// Run by scripts/web-test, which serves build-web/ and sets VR_WEB_URL.

import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { Browser, sleep } from './DevTools.mjs';

const url = process.env.VR_WEB_URL ?? 'http://127.0.0.1:8080/';
const shots = process.env.VR_WEB_SHOTS ?? 'build-web/shots';
const W = 540;
const H = 960;
// Generous for a software renderer on a busy two-core machine (the bot's taps are counted in
// frames, and a loaded machine draws few a second); every wait ends on its fact.
const LOAD_MS = 60000;
const LEVEL_MS = 240000;

let browser;
let page;
let saved;

before(async () => {
  mkdirSync(shots, { recursive: true });
  browser = Browser.launch({ width: W, height: H });
  page = await browser.newPage();
  await page.emulatePhone(W, H);
});

after(async () => {
  await browser?.close();
});

const inMenu = (f) => f.state === 'Menu' && f.frames > 0;

test('the page loads and shows the menu', async () => {
  // Headless Chromium lets any page play sound; a phone's browser holds it until a gesture.
  await page.beforeScripts(`
    window.AudioContext = class extends window.AudioContext {
      constructor(...options) { super(...options); this.suspend(); }
    };
  `);
  await page.goto(url);
  const facts = await page.waitFor('the menu', inMenu, LOAD_MS);
  assert.equal(facts.persistent, 1, 'progress is kept in IndexedDB');
  assert.equal(facts.level, 1);
  assert.ok(facts.firstMenuMs > 0);
  // A couple of frames more, so the menu's panels have popped in.
  await sleep(1500);
  await page.screenshot(join(shots, 'menu.png'));
  console.log(`first menu frame at ${Math.round(facts.firstMenuMs)} ms after navigation`);
});

test('a touch tap starts the run and the sound', async () => {
  await page.waitFor('the sound held back', (f) => f.audio === 'suspended', 5000);
  await page.tap(W * 0.5, H * 0.55);
  await page.waitFor('play', (f) => f.state === 'Gameplay', 10000);
  await page.waitFor('the sound', (f) => f.audio === 'running', 5000);
});

test('touch drags steer the runner both ways', async () => {
  await sleep(500);
  const start = (await page.facts()).roadOffset;
  await page.dragHold([W * 0.5, H * 0.7], [W * 0.2, H * 0.7]);
  const left = await page.waitFor('a move left', (f) => f.roadOffset < start - 0.3, 5000);
  await page.release();
  await page.dragHold([W * 0.2, H * 0.7], [W * 0.8, H * 0.7]);
  const right = await page.waitFor('a move right', (f) => f.roadOffset > left.roadOffset + 0.3, 5000);
  await page.screenshot(join(shots, 'play.png'));
  await page.release();
  assert.ok(right.frames > left.frames);
});

test('a level ends and the next one starts', async () => {
  // The headless session's bot plays level 1 through the real loop from the menu.
  await page.goto(`${url}?bot&levels=1`);
  await page.waitFor('the bot\'s run', (f) => f.state === 'Gameplay', LOAD_MS);
  const ended = await page.waitFor('the end of level 1', (f) => f.state === 'FinishSuccess' || f.state === 'FinishFail', LEVEL_MS);
  await page.screenshot(join(shots, 'finish.png'));
  const menu = await page.waitFor('the next menu', (f) => f.state === 'Menu' && f.level === 2, LEVEL_MS);
  const line = await page.waitForConsole('the level\'s line', /^\{"level":1,/, 10000);
  assert.equal(JSON.parse(line).result, 'success', `level 1 was won (${ended.state})`);
  // Through the menu's offers, the bot taps level 2 into play and leaves it to the player.
  await page.waitFor('level 2 in play', (f) => f.state === 'Gameplay' && f.level === 2, LEVEL_MS);
  await page.screenshot(join(shots, 'level2.png'));
  assert.ok(menu.balance > 0, 'level 1 paid');
  saved = await page.waitFor('the save copied', (f) => f.syncs > 0 && f.syncFailures === 0, 10000);
});

// The facts once the wallet has not moved for a second and no copy of the save is under way.
async function settled() {
  let last = await page.facts();
  for (let i = 0; i < 40; ++i) {
    await sleep(1000);
    const now = await page.facts();
    if (now.balance === last.balance && now.level === last.level && now.syncBusy === 0) return now;
    last = now;
  }
  throw new Error(`the game never settled: ${JSON.stringify(last)}`);
}

test('a reload keeps the level and the balance', async () => {
  assert.ok(saved, 'a level was finished');
  saved = await settled();
  await page.goto(url);
  const facts = await page.waitFor('the menu after reload', inMenu, LOAD_MS);
  assert.equal(facts.level, saved.level);
  assert.equal(facts.balance, saved.balance);
});

test('a save copy that fails before the page closes loses only the unsaved play', async () => {
  assert.ok(saved, 'a level was finished');
  // Every later write to IndexedDB fails, as when the page is killed mid-copy.
  const breaker = await page.beforeScripts(`
    IDBObjectStore.prototype.put = function () { throw new DOMException('refused for the test', 'QuotaExceededError'); };
  `);
  await page.goto(`${url}?bot&levels=1`);
  await page.waitFor('play with a broken copy', (f) => f.state === 'Gameplay' && f.syncFailures > 0, LEVEL_MS);
  await page.forgetScript(breaker);
  await page.goto(url);
  const facts = await page.waitFor('the menu after the failed copy', inMenu, LOAD_MS);
  assert.equal(facts.level, saved.level);
  assert.equal(facts.balance, saved.balance);
  const broken = page.console.filter((text) => /could not be used|corrupt|cannot use/.test(text));
  assert.deepEqual(broken, [], 'the store opens as it was last copied');
});

test('without IndexedDB the game plays for the session and says so once', async () => {
  const refuse = await page.beforeScripts(`
    IDBFactory.prototype.open = function () { throw new DOMException('refused for the test', 'SecurityError'); };
  `);
  await page.goto(url);
  const facts = await page.waitFor('the menu without storage', inMenu, LOAD_MS);
  assert.equal(facts.persistent, 0);
  assert.match(facts.notice, /Progress will not be kept/);
  await page.tap(W * 0.5, H * 0.55);
  const playing = await page.waitFor('play without storage', (f) => f.state === 'Gameplay', 10000);
  assert.equal(playing.notices, 1, 'said once');
  await page.screenshot(join(shots, 'no-storage.png'));
  await page.forgetScript(refuse);
});

test('without WebGL2 the page says so instead of a blank canvas', async () => {
  const noWebGl2 = await page.beforeScripts(`
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  `);
  await page.goto(url);
  const facts = await page.waitFor('the message', (f) => typeof f.failure === 'string', 20000);
  assert.match(facts.failure, /no WebGL2/);
  const shown = await page.evaluate("getComputedStyle(document.getElementById('message')).display !== 'none'");
  assert.equal(shown, true);
  await page.screenshot(join(shots, 'no-webgl2.png'));
  await page.forgetScript(noWebGl2);
});
