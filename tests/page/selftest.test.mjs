// The HTML self-test page in a real browser: Debian's Chromium, headless,
// driven by playwright-core. The page is written by the shipped html.xpl from
// the shared fixture test through export_driver; CTest passes their paths.
//
// Fixture answers (0-based, the right ones): q1 [1], q2 [0, 2], q3 [1], q4 [0],
// q5 none (no right answer), q6 [0].
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const driver = process.env.VORKEL_EXPORT_DRIVER;
const plugin = process.env.VORKEL_HTML_PLUGIN;
const data = process.env.VORKEL_TEST_DATA;
// Where to keep screenshots for a person to look at; none when unset.
const shots = process.env.VORKEL_PAGE_SHOTS;

const RIGHT = [[1], [0, 2], [1], [0], [], [0]];
// Questions 1, 2, 4 and 5 wrong; 3 and 6 right.
const WRONG = [[0], [0], [1], [0, 1], [0], [0]];

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true };

let work;
let browser;
let pageUrl;
let untitledUrl;
let directionsUrl;

function exportPage(name, extra, fixtureName = 'export-sample.xtest') {
  const out = path.join(work, name);
  const fixture = path.join(data, fixtureName);
  execFileSync(driver, [plugin, fixture, ...extra, '-o', out], { stdio: ['ignore', 'pipe', 'inherit'] });
  return pathToFileURL(out).href;
}

before(async () => {
  assert.ok(driver && plugin && data, 'run through CTest: it sets the driver, plugin and data paths');
  work = mkdtempSync(path.join(tmpdir(), 'vorkel-page-'));
  pageUrl = exportPage('sample.html', []);
  untitledUrl = exportPage('untitled.html', ['--title', '']);
  // Hebrew and Arabic texts among English ones.
  directionsUrl = exportPage('directions.html', [], 'export-directions.xtest');
  // Playwright starts the browser with a fresh profile folder (--user-data-dir) of its own.
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A page in a context of its own (own storage, language, screen), closed after use.
async function withPage(options, use) {
  const context = await browser.newContext(options);
  try {
    const page = await context.newPage();
    const requests = [];
    const dialogs = [];
    page.on('request', (r) => requests.push(r.url()));
    page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
    await use(page, { requests, dialogs });
  } finally {
    await context.close();
  }
}

async function tick(page, picks) {
  for (let q = 0; q < picks.length; q++) {
    for (const a of picks[q]) {
      await page.check(`ol.test > li:nth-child(${q + 1}) input[value="${a + 1}"]`);
    }
  }
}

function states(page) {
  return page.$$eval('ol.test > li', (items) => items.map((li) => li.className));
}

function checkedCount(page) {
  return page.$$eval('input:checked', (boxes) => boxes.length);
}

for (const [width, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  test(`${width}: right and wrong answers are scored, Start again clears`, async () => {
    await withPage(options, async (page, seen) => {
      await page.goto(pageUrl);
      await tick(page, RIGHT);
      await page.click('#check');
      assert.equal(await page.textContent('#result'), 'Right: 6 of 6 (100%).');
      assert.deepEqual(await states(page), Array(6).fill('right'));
      if (shots) await page.screenshot({ path: path.join(shots, `${width}-right.png`), fullPage: true });

      await page.click('#again');
      assert.equal(await page.textContent('#result'), '');
      assert.deepEqual(await states(page), Array(6).fill(''));
      assert.equal(await checkedCount(page), 0);

      await tick(page, WRONG);
      await page.click('#check');
      assert.equal(await page.textContent('#result'), 'Right: 2 of 6 (33%).');
      assert.deepEqual(await states(page), ['wrong', 'wrong', 'right', 'wrong', 'wrong', 'right']);
      // A wrong question shows which answers were right.
      const marked = await page.$$eval('ol.test > li:nth-child(2) label',
        (labels) => labels.map((l) => l.classList.contains('answer-right')));
      assert.deepEqual(marked, [true, false, true, false]);
      if (shots) await page.screenshot({ path: path.join(shots, `${width}-wrong.png`), fullPage: true });

      assert.deepEqual(seen.dialogs, [], 'no text of the test ran as script');
      assert.deepEqual([...new Set(seen.requests)], [pageUrl], 'the page loads nothing else');
    });
  });

  test(`${width}: nothing is wider than the screen`, async () => {
    await withPage(options, async (page) => {
      await page.goto(pageUrl);
      const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        screen: window.innerWidth,
        widest: Math.max(...[...document.querySelectorAll('h1, p, label, li')]
          .map((e) => e.getBoundingClientRect().right)),
      }));
      assert.ok(widths.page <= widths.screen, JSON.stringify(widths));
      assert.ok(widths.widest <= widths.screen, JSON.stringify(widths));
    });
  });
}

test('radio buttons for one right answer, check boxes otherwise', async () => {
  await withPage(DESKTOP, async (page) => {
    await page.goto(pageUrl);
    const types = await page.$$eval('ol.test > li', (items) => items.map((li) =>
      [...li.querySelectorAll('input')].map((i) => i.type).join(',')));
    assert.deepEqual(types, ['radio,radio,radio', 'checkbox,checkbox,checkbox,checkbox',
      'radio,radio', 'radio,radio', 'checkbox,checkbox', 'radio,radio']);
  });
});

test('texts show as written, never as markup', async () => {
  await withPage(DESKTOP, async (page, seen) => {
    await page.goto(pageUrl);
    assert.equal(await page.title(), 'Geography & <b>more</b> Second line');
    assert.equal(await page.innerText('h1'), 'Geography & <b>more</b>\nSecond line');
    assert.equal(await page.innerText('ol.test > li:nth-child(4) .question'),
      'Markup <script>alert("x")</script> & signs ~ = # { } : \\ \'quoted\'');
    assert.equal(await page.innerText('ol.test > li:nth-child(4) label:nth-of-type(2)'),
      '<img src=x onerror=alert(1)>');
    assert.equal(await page.$$eval('ol.test img, ol.test script, h1 b', (e) => e.length), 0);
    assert.equal(await page.innerText('ol.test > li:nth-child(2) .question'),
      'Which numbers are prime?\nTick every one.');
    assert.equal(await page.innerText('ol.test > li:nth-child(3) .question'), 'Столица России?');
    assert.deepEqual(seen.dialogs, []);
  });
});

test('an empty title gives a plain heading', async () => {
  await withPage(DESKTOP, async (page) => {
    await page.goto(untitledUrl);
    assert.equal(await page.title(), 'Self-test');
    assert.equal(await page.innerText('h1'), 'Self-test');
  });
});

const LANGUAGES = [
  ['de-DE', 'de', 'Antworten prüfen', 'Neu beginnen', 'Richtig: 2 von 6 (33 %).',
    ['Selbsttest', 'Richtig', 'Falsch', 'richtige Antwort']],
  ['es-ES', 'es', 'Comprobar respuestas', 'Empezar de nuevo', 'Correctas: 2 de 6 (33 %).',
    ['Autoevaluación', 'Correcta', 'Incorrecta', 'respuesta correcta']],
  ['fr-FR', 'fr', 'Vérifier les réponses', 'Recommencer', 'Justes\u00a0: 2 sur 6 (33\u00a0%).',
    ['Autoévaluation', 'Juste', 'Faux', 'bonne réponse']],
  ['ru-RU', 'ru', 'Проверить ответы', 'Начать заново', 'Верно: 2 из 6 (33%).',
    ['Самопроверка', 'Верно', 'Неверно', 'правильный ответ']],
  ['ja-JP', 'en', 'Check answers', 'Start again', 'Right: 2 of 6 (33%).',
    ['Self-test', 'Right', 'Wrong', 'right answer']],
];

// After checking, what each question says, and the notes at its answers.
function verdicts(page) {
  return page.$$eval('ol.test > li', (items) => items.map((li) => {
    const described = document.getElementById(li.getAttribute('aria-describedby'));
    return described ? described.innerText : null;
  }));
}

function notes(page, question) {
  return page.$$eval(`ol.test > li:nth-child(${question}) label`,
    (labels) => labels.map((l) => (l.querySelector('.answer-note') || { innerText: '' }).innerText));
}

for (const [locale, lang, check, again, result, [heading, right, wrong, rightAnswer]] of LANGUAGES) {
  test(`the page's own words follow a ${locale} browser`, async () => {
    await withPage({ ...DESKTOP, locale }, async (page) => {
      await page.goto(pageUrl);
      assert.equal(await page.getAttribute('html', 'lang'), lang);
      assert.equal(await page.textContent('#check'), check);
      assert.equal(await page.textContent('#again'), again);
      await tick(page, WRONG);
      await page.click('#check');
      assert.equal(await page.textContent('#result'), result);
      // Each question says right or wrong in words, in the page's language.
      assert.deepEqual(await verdicts(page), [wrong, wrong, right, wrong, wrong, right]);
      assert.deepEqual(await notes(page, 2), [rightAnswer, '', rightAnswer, '']);
      // The teacher's texts keep a language of their own.
      assert.equal(await page.getAttribute('ol.test', 'lang'), '');
    });
  });

  test(`an untitled page's heading follows a ${locale} browser too`, async () => {
    await withPage({ ...DESKTOP, locale }, async (page) => {
      await page.goto(untitledUrl);
      assert.equal(await page.title(), heading);
      assert.equal(await page.innerText('h1'), heading);
    });
  });
}

test('results are said in words, for screen readers too, and Start again clears them', async () => {
  await withPage(DESKTOP, async (page) => {
    await page.goto(pageUrl);
    assert.deepEqual(await verdicts(page), Array(6).fill(''));
    await tick(page, WRONG);
    await page.click('#check');
    assert.deepEqual(await verdicts(page), ['Wrong', 'Wrong', 'Right', 'Wrong', 'Wrong', 'Right']);
    // The right answers of a wrong question are named, not only underlined.
    assert.deepEqual(await notes(page, 1), ['', 'right answer', '']);
    assert.deepEqual(await notes(page, 3), ['', '']);
    // What a screen reader gets: the question's accessible description.
    const description = await page.locator('ol.test > li:nth-child(1)')
      .evaluate((li) => document.getElementById(li.getAttribute('aria-describedby')).textContent);
    assert.equal(description, 'Wrong');
    await page.click('#again');
    assert.deepEqual(await verdicts(page), Array(6).fill(''));
    assert.deepEqual(await notes(page, 1), ['', '', '']);
  });
});

test('on paper: no buttons or footer, and the results in words without backgrounds', async () => {
  await withPage(DESKTOP, async (page) => {
    await page.goto(pageUrl);
    await tick(page, WRONG);
    await page.click('#check');
    await page.emulateMedia({ media: 'print' });
    for (const hidden of ['#check', '#again', 'footer']) {
      assert.equal(await page.isVisible(hidden), false, hidden);
    }
    const looks = await page.$$eval('ol.test > li', (items) => items.map((li) => ({
      background: getComputedStyle(li).backgroundColor,
      verdict: li.querySelector('.verdict').innerText,
    })));
    for (const look of looks) {
      assert.equal(look.background, 'rgba(0, 0, 0, 0)');
      assert.ok(look.verdict === 'Right' || look.verdict === 'Wrong', JSON.stringify(look));
    }
    assert.ok((await page.innerText('ol.test > li:nth-child(1)')).includes('right answer'));
    if (shots) await page.screenshot({ path: path.join(shots, 'print.png'), fullPage: true });
  });
});

test('each text runs in its own direction', async () => {
  await withPage(DESKTOP, async (page) => {
    await page.goto(directionsUrl);
    const direction = (selector) => page.$$eval(selector,
      (elements) => elements.map((e) => getComputedStyle(e).direction));
    assert.deepEqual(await direction('h1'), ['rtl']);
    assert.deepEqual(await direction('.question'), ['rtl', 'rtl', 'ltr']);
    assert.deepEqual(await direction('label > span'), ['rtl', 'rtl', 'rtl', 'ltr', 'rtl', 'ltr']);
    // A right-to-left question starts at the right edge of its item.
    const edges = await page.$eval('ol.test > li:nth-child(1)', (li) => {
      const range = document.createRange();
      range.selectNodeContents(li.querySelector('.question'));
      return { text: range.getBoundingClientRect().right, item: li.getBoundingClientRect().right };
    });
    assert.ok(edges.item - edges.text < 20, JSON.stringify(edges));
    if (shots) await page.screenshot({ path: path.join(shots, 'directions.png'), fullPage: true });
  });
});

test('without JavaScript nothing reloads the page and loses the ticks', async () => {
  await withPage({ ...DESKTOP, javaScriptEnabled: false }, async (page, seen) => {
    await page.goto(pageUrl);
    assert.equal(await page.isVisible('#check'), false);
    assert.ok((await page.innerText('body')).includes('Turn on JavaScript'));
    await tick(page, [[1]]);
    await page.focus('ol.test > li:nth-child(1) input[value="2"]');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
    assert.equal(page.url(), pageUrl);
    assert.equal(await checkedCount(page), 1);
    assert.deepEqual([...new Set(seen.requests)], [pageUrl]);
  });
});
