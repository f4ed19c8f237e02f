#include "pageassets.h"

const char* PageStyle()
{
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
#result{font-weight:bold}
footer{margin-top:2em;font-size:.8em;color:#666})";
}

const char* PageScript()
{
    return R"((function () {
  var words = {
    en: {check: 'Check answers', again: 'Start again', nothing: 'There is nothing to check.',
         result: 'Right: {right} of {count} ({percent}%).'},
    de: {check: 'Antworten pr\u00fcfen', again: 'Neu beginnen', nothing: 'Es gibt nichts zu pr\u00fcfen.',
         result: 'Richtig: {right} von {count} ({percent} %).'},
    es: {check: 'Comprobar respuestas', again: 'Empezar de nuevo', nothing: 'No hay nada que comprobar.',
         result: 'Correctas: {right} de {count} ({percent} %).'},
    fr: {check: 'V\u00e9rifier les r\u00e9ponses', again: 'Recommencer', nothing: 'Il n\u2019y a rien \u00e0 v\u00e9rifier.',
         result: 'Justes\u00a0: {right} sur {count} ({percent}\u00a0%).'},
    ru: {check: '\u041f\u0440\u043e\u0432\u0435\u0440\u0438\u0442\u044c \u043e\u0442\u0432\u0435\u0442\u044b',
         again: '\u041d\u0430\u0447\u0430\u0442\u044c \u0437\u0430\u043d\u043e\u0432\u043e',
         nothing: '\u041f\u0440\u043e\u0432\u0435\u0440\u044f\u0442\u044c \u043d\u0435\u0447\u0435\u0433\u043e.',
         result: '\u0412\u0435\u0440\u043d\u043e: {right} \u0438\u0437 {count} ({percent}%).'}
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

  function checkAnswers() {
    var items = document.querySelectorAll('ol.test > li');
    var right = 0, counted = 0;
    for (var i = 0; i < items.length; i++) {
      var li = items[i];
      var key = li.getAttribute('data-key');
      var boxes = li.querySelectorAll('input');
      li.classList.remove('right', 'wrong');
      if (boxes.length === 0) continue;
      var ok = true;
      for (var j = 0; j < boxes.length; j++) {
        var wanted = key.charAt(j) === '1';
        if (boxes[j].checked !== wanted) ok = false;
        boxes[j].parentNode.classList.toggle('answer-right', wanted);
      }
      counted++;
      if (ok) right++;
      li.classList.add(ok ? 'right' : 'wrong');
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
    result.textContent = '';
  }
  check.addEventListener('click', checkAnswers);
  document.getElementById('test').addEventListener('reset', startAgain);
})();)";
}
