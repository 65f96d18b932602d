# The program's own texts that the tests look for, in one place: sourced by
# the shell tests (e2e/, windows/, package/) and read by the web tests
# (web/e2e/lib.mjs), so each line is a plain name='text'.
question_title='問題だよん - ペルモラ'
question_prompt='抜けた一文字は何でしょう?'
right_title='正解だよ、おめでとっ'
right_message='ぴんぽーんっ、でございますですわっ'
wrong_title='不正解だぁ、しっかりしてよぉ'
wrong_message='ぶーっ、でございますですわっ'
answer_title='正解はこれっ'
