/*
 * Holds the style sheet and the script of the self-test page as two constant strings. They work
 * together through class names: on a check the script puts right or wrong on a question's li and
 * answer-right on labels, and fills the verdict and the notes; the CSS turns these into colours,
 * borders and visible text. Both also rely on names in the page's markup, so a class, id or data
 * attribute renamed in one place must be renamed in the others. The script looks up its elements
 * as soon as it runs, so those with the ids check, again, result and test must exist by then.
 */
#include "pageassets.h"

// The pointer is to a string literal: it stays valid for the whole run and must not be freed.
const char* PageStyle()
{
    // A raw literal, so the backslashes in content reach the browser as CSS escapes; a closing
    // parenthesis followed directly by a double quote would end it early. Empty verdicts take no
    // room, and the tick mark before a note vanishes with the note's text. In print, !important is
    // needed because the selectors with .right and .wrong are more specific than the plain li; a
    // double or dashed border then tells right from wrong without colour.
    return R"(body{font-family:sans-serif;max-width:46em;margin:1em auto;padding:0 1em;line-height:1.4;overflow-wrap:anywhere;word-break:break-word}
h1{font-size:1.5em}
ol.test{padding-left:1.6em}
ol.test>li{margin-bottom:1em;padding:.3em .6em;border-left:4px solid transparent}
ol.test>li.right{border-color:#2a2;background:#efe}
ol.test>li.wrong{border-color:#c22;background:#fee}
.question{font-weight:bold;margin:.2em 0}
label{display:flex;gap:.4em;align-items:baseline;margin:.15em 0 .15em .5em}
label>span{min-width:0}
li.wrong label.answer-right{text-decoration:underline}
.verdict{font-weight:bold;margin:.2em 0}
.verdict:empty{display:none}
.answer-note{font-style:italic}
.answer-note:not(:empty)::before{content:"\2713\00a0"}
#result{font-weight:bold}
footer{margin-top:2em;font-size:.8em;color:#666}
@media print{body{max-width:none;margin:0}button,footer,noscript{display:none}
ol.test>li{background:none!important;break-inside:avoid}
ol.test>li.right{border-left-style:double}
ol.test>li.wrong{border-left-style:dashed}})";
}

// The n-th character of data-key belongs to the n-th input of the question, so both must be in the
// same order, and each input must sit directly in its label. With the key "101", ticking the first
// and third answers is right; ticking the first alone is wrong and puts a note at both. Questions
// without inputs are not counted. Two right out of three give Math.round(200 / 3), 67 percent.
const char* PageScript()
{
    return R"((function () {
  var words = {
    en: {check: 'Check answers', again: 'Start again', nothing: 'There is nothing to check.',
         result: 'Right: {right} of {count} ({percent}%).',
         title: 'Self-test', right: 'Right', wrong: 'Wrong', rightAnswer: 'right answer'},
    de: {check: 'Antworten pr\u00fcfen', again: 'Neu beginnen', nothing: 'Es gibt nichts zu pr\u00fcfen.',
         result: 'Richtig: {right} von {count} ({percent} %).',
         title: 'Selbsttest', right: 'Richtig', wrong: 'Falsch', rightAnswer: 'richtige Antwort'},
    es: {check: 'Comprobar respuestas', again: 'Empezar de nuevo', nothing: 'No hay nada que comprobar.',
         result: 'Correctas: {right} de {count} ({percent} %).',
         title: 'Autoevaluaci\u00f3n', right: 'Correcta', wrong: 'Incorrecta', rightAnswer: 'respuesta correcta'},
    fr: {check: 'V\u00e9rifier les r\u00e9ponses', again: 'Recommencer', nothing: 'Il n\u2019y a rien \u00e0 v\u00e9rifier.',
         result: 'Justes\u00a0: {right} sur {count} ({percent}\u00a0%).',
         title: 'Auto\u00e9valuation', right: 'Juste', wrong: 'Faux', rightAnswer: 'bonne r\u00e9ponse'},
    ru: {check: '\u041f\u0440\u043e\u0432\u0435\u0440\u0438\u0442\u044c \u043e\u0442\u0432\u0435\u0442\u044b',
         again: '\u041d\u0430\u0447\u0430\u0442\u044c \u0437\u0430\u043d\u043e\u0432\u043e',
         nothing: '\u041f\u0440\u043e\u0432\u0435\u0440\u044f\u0442\u044c \u043d\u0435\u0447\u0435\u0433\u043e.',
         result: '\u0412\u0435\u0440\u043d\u043e: {right} \u0438\u0437 {count} ({percent}%).',
         title: '\u0421\u0430\u043c\u043e\u043f\u0440\u043e\u0432\u0435\u0440\u043a\u0430', right: '\u0412\u0435\u0440\u043d\u043e', wrong: '\u041d\u0435\u0432\u0435\u0440\u043d\u043e', rightAnswer: '\u043f\u0440\u0430\u0432\u0438\u043b\u044c\u043d\u044b\u0439 \u043e\u0442\u0432\u0435\u0442'}
  };
  function language() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                    : [navigator.language || ''];
    for (var i = 0; i < wanted.length; i++) {
      var code = String(wanted[i]).toLowerCase().split('-')[0];
      if (words.hasOwnProperty(code)) return code;
    }
    return 'en';
  }
  var lang = language();
  var say = words[lang];
  document.documentElement.lang = lang;
  var check = document.getElementById('check');
  var again = document.getElementById('again');
  var result = document.getElementById('result');
  check.textContent = say.check;
  again.textContent = say.again;
  check.hidden = false;
  // The page's other words (an untitled page's heading and tab title).
  var worded = document.querySelectorAll('[data-word]');
  for (var w = 0; w < worded.length; w++)
    worded[w].textContent = say[worded[w].getAttribute('data-word')];

  // Results in words too, not only in colour: the question's verdict (its
  // accessible description) and a note at each right answer of a wrong one.
  function noteOf(label) {
    var note = label.querySelector('.answer-note');
    if (!note) {
      note = document.createElement('span');
      note.className = 'answer-note';
      note.lang = lang;
      label.appendChild(note);
    }
    return note;
  }

  function checkAnswers() {
    var items = document.querySelectorAll('ol.test > li');
    var right = 0, counted = 0;
    for (var i = 0; i < items.length; i++) {
      var li = items[i];
      var key = li.getAttribute('data-key');
      var boxes = li.querySelectorAll('input');
      var verdict = li.querySelector('.verdict');
      li.classList.remove('right', 'wrong');
      if (boxes.length === 0) continue;
      var ok = true;
      for (var j = 0; j < boxes.length; j++) {
        var wanted = key.charAt(j) === '1';
        if (boxes[j].checked !== wanted) ok = false;
        boxes[j].parentNode.classList.toggle('answer-right', wanted);
      }
      for (var n = 0; n < boxes.length; n++)
        noteOf(boxes[n].parentNode).textContent =
          !ok && key.charAt(n) === '1' ? say.rightAnswer : '';
      counted++;
      if (ok) right++;
      li.classList.add(ok ? 'right' : 'wrong');
      verdict.lang = lang;
      verdict.textContent = ok ? say.right : say.wrong;
    }
    result.textContent = counted === 0 ? say.nothing
      : say.result.replace('{right}', right).replace('{count}', counted)
                  .replace('{percent}', Math.round(100 * right / counted));
  }
  function startAgain() {
    var items = document.querySelectorAll('ol.test > li');
    for (var i = 0; i < items.length; i++) items[i].classList.remove('right', 'wrong');
    var labels = document.querySelectorAll('label');
    for (var k = 0; k < labels.length; k++) labels[k].classList.remove('answer-right');
    var notes = document.querySelectorAll('.answer-note, .verdict');
    for (var m = 0; m < notes.length; m++) notes[m].textContent = '';
    result.textContent = '';
  }
  check.addEventListener('click', checkAnswers);
  document.getElementById('test').addEventListener('reset', startAgain);
})();)";
}
