/** Native commands run side by side, so the answer to an older question can arrive after that to a newer one. */
export class AnswerOrder {
  #asked = 0;
  #taken = 0;

  /** Call on asking. The answered function takes the answer, and is false when a newer one was taken before it. */
  ask(): () => boolean {
    const question = ++this.#asked;
    return () => {
      this.#taken = Math.max(this.#taken, question);
      return this.#taken === question;
    };
  }
}
