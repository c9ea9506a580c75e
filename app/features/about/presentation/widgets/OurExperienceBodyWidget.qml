// The body of an about page: the shared about-page body.
import Zenvaro.About

AboutPageBodyWidget {
}
